// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "MenuBar1.h"

#include "FrontWindowWatcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const QStringList kEditItems = {
    QStringLiteral("EditUndo"),  QStringLiteral("EditCut"),   QStringLiteral("EditCopy"),
    QStringLiteral("EditPaste"), QStringLiteral("EditClear"), QStringLiteral("EditSelectAll"),
};

QAction::MenuRole roleOf(MenuBar1::Kind kind)
{
    switch (kind) {
    case MenuBar1::Kind::AppleMenuItem:
        return QAction::AboutRole;
    case MenuBar1::Kind::PrefsMenuItem:
        return QAction::PreferencesRole;
    case MenuBar1::Kind::QuitMenuItem:
        return QAction::QuitRole;
    case MenuBar1::Kind::MenuItem:
        break;
    }
    // Without this Qt would move items to the Mac application menu by guessing from their text.
    return QAction::NoRole;
}

bool isTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
           qobject_cast<const QPlainTextEdit *>(widget);
}

template <typename Field> void runOn(Field *field, const QString &name)
{
    if (name == QLatin1String("EditUndo"))
        field->undo();
    else if (name == QLatin1String("EditCut"))
        field->cut();
    else if (name == QLatin1String("EditCopy"))
        field->copy();
    else if (name == QLatin1String("EditPaste"))
        field->paste();
    else if (name == QLatin1String("EditSelectAll"))
        field->selectAll();
}

// Delete as the Delete key does it: the selection, or else the next character.
template <typename Field> void deleteIn(Field *field)
{
    QTextCursor cursor = field->textCursor();
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else
        cursor.deleteChar();
    field->setTextCursor(cursor);
}

struct EditState
{
    bool editable = false;
    bool selection = false;
    bool undo = false;
};

bool accepts(const EditState &state, const QString &name)
{
    if (name == QLatin1String("EditUndo"))
        return state.editable && state.undo;
    if (name == QLatin1String("EditCut"))
        return state.editable && state.selection;
    if (name == QLatin1String("EditCopy"))
        return state.selection;
    if (name == QLatin1String("EditPaste") || name == QLatin1String("EditClear"))
        return state.editable;
    return name == QLatin1String("EditSelectAll");
}

template <typename Field> EditState stateOfTextEdit(const Field *field)
{
    return {!field->isReadOnly(), field->textCursor().hasSelection(),
            field->document()->isUndoAvailable()};
}

} // namespace

MenuBar1 *MenuBar1::instance()
{
    if (!instance_)
        instance_ = new MenuBar1; // owned by the window that shows it, or by the application object
    return instance_;
}

MenuBar1::MenuBar1()
{
    setObjectName(QStringLiteral("MenuBar1"));
    Untitled0();
    Untitled1();
    Untitled2();
    frontWindow_ = new FrontWindowWatcher(this);
}

MenuBar1::~MenuBar1() = default;

void MenuBar1::Untitled0()
{
    appendMenu(QStringLiteral("FileMenu"), tr("&File"));
    appendItem(QStringLiteral("FileMenu"), QStringLiteral("FileCloseWindow"), tr("&Close Window"),
               QStringLiteral("Cmd+W"));
    appendItem(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), tr("&Quit"),
               QStringLiteral("Cmd+Q"), Kind::QuitMenuItem);
}

void MenuBar1::Untitled1()
{
    const QString menu = QStringLiteral("EditMenu");
    appendMenu(menu, tr("&Edit"));
    appendItem(menu, QStringLiteral("EditUndo"), tr("&Undo"), QStringLiteral("Cmd+Z"));
    appendItem(menu, QStringLiteral("UntitledMenu1"), QStringLiteral("-"));
    appendItem(menu, QStringLiteral("EditCut"), tr("Cu&t"), QStringLiteral("Cmd+X"));
    appendItem(menu, QStringLiteral("EditCopy"), tr("&Copy"), QStringLiteral("Cmd+C"));
    appendItem(menu, QStringLiteral("EditPaste"), tr("&Paste"), QStringLiteral("Cmd+V"));
    appendItem(menu, QStringLiteral("EditClear"), tr("&Delete"));
    appendItem(menu, QStringLiteral("UntitledMenu0"), QStringLiteral("-"));
    appendItem(menu, QStringLiteral("EditSelectAll"), tr("Select &All"), QStringLiteral("Cmd+A"));
    appendItem(menu, QStringLiteral("EditPreferences"), tr("Pr&eferences\u2026"),
               QStringLiteral("Cmd+,"), Kind::PrefsMenuItem);
    connect(menuNamed(menu), &QMenu::aboutToShow, this, &MenuBar1::updateEditItems);
}

void MenuBar1::Untitled2()
{
    const QString menu = QStringLiteral("HelpMenu");
    appendMenu(menu, tr("&Help"));
    appendItem(menu, QStringLiteral("HelpAboutTavimo"), tr("&About Tavimo..."), {},
               Kind::AppleMenuItem);
    appendItem(menu, QStringLiteral("HelpMinimize"), tr("&Minimize"), QStringLiteral("Cmd+M"));
    appendItem(menu, QStringLiteral("HelpVisitOrvaneWebSite"), tr("&Visit Orvane Web Site..."));
    // "Check for &Updates..." comes last, from the application's commands
    // where the program updates itself: a build without it holds no trace.
}

QMenu *MenuBar1::appendMenu(const QString &name, const QString &caption)
{
    QMenu *menu = addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction *MenuBar1::appendItem(const QString &menuName, const QString &name, const QString &caption,
                              const QString &shortcut, Kind kind)
{
    QMenu *menu = menuNamed(menuName);
    Q_ASSERT(menu);
    QAction *item = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    item->setObjectName(name);
    item->setMenuRole(roleOf(kind));
    connect(item, &QAction::triggered, this, [this, item] { itemChosen(item); });
    if (!shortcut.isEmpty()) {
        QString keys = shortcut;
        keys.replace(QLatin1String("Cmd+"),
                     QLatin1String("Ctrl+")); // Qt's Ctrl is Command on the Mac
        item->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
        // The bar lives in the main window; its commands must reach every window.
        item->setShortcutContext(Qt::ApplicationShortcut);
    }
    return item;
}

QMenu *MenuBar1::menuNamed(const QString &name) const
{
    return findChild<QMenu *>(name, Qt::FindDirectChildrenOnly);
}

QAction *MenuBar1::itemNamed(const QString &name) const
{
    for (const QMenu *menu : findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        for (QAction *item : menu->actions())
            if (item->objectName() == name)
                return item;
    return nullptr;
}

void MenuBar1::itemChosen(QAction *item)
{
    const QString name = item->objectName();
    // Every other item is connected to its command's handler directly.
    if (!kEditItems.contains(name))
        return;
    const QPointer<QWidget> field = editField();
    runEditCommand(name);
    // Choosing from the bar moved the focus to the bar's window; it goes back
    // to the field, so that the next command, by mouse or keyboard, finds it.
    if (field) {
        field->activateWindow();
        field->setFocus(Qt::OtherFocusReason);
    }
}

QWidget *MenuBar1::editField()
{
    QWidget *window = instance_ ? instance_->frontWindow() : QApplication::activeWindow();
    // A window keeps its focused control while it is not the active one.
    QWidget *focus =
        window && window->isVisible() && !window->isMinimized() ? window->focusWidget() : nullptr;
    return isTextField(focus) ? focus : nullptr;
}

QWidget *MenuBar1::frontWindow() const
{
    return frontWindow_->window();
}

bool MenuBar1::acceptsEdit(const QWidget *field, const QString &name)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return accepts({!line->isReadOnly(), line->hasSelectedText(), line->isUndoAvailable()},
                       name);
    if (const auto *text = qobject_cast<const QTextEdit *>(field))
        return accepts(stateOfTextEdit(text), name);
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(field))
        return accepts(stateOfTextEdit(text), name);
    return false;
}

bool MenuBar1::runEditCommand(const QString &name)
{
    QWidget *field = editField();
    if (!field || !acceptsEdit(field, name))
        return false;
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        if (name == QLatin1String("EditClear"))
            line->del();
        else
            runOn(line, name);
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        if (name == QLatin1String("EditClear"))
            deleteIn(text);
        else
            runOn(text, name);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(field)) {
        if (name == QLatin1String("EditClear"))
            deleteIn(text);
        else
            runOn(text, name);
    }
    return true;
}

void MenuBar1::updateEditItems()
{
    QWidget *field = editField();
    for (const QString &name : kEditItems)
        if (QAction *item = itemNamed(name))
            item->setEnabled(acceptsEdit(field, name));
}
