#include "MenuBar1.h"

#include "App.h"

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

template <typename Field> bool runOn(Field *field, const QString &name)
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
    else
        return false;
    return true;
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
    appendItem(menu, QStringLiteral("HelpCheckforUpdates"), tr("Check for &Updates..."));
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
    if (App *app = App::instance(); app && app->runMenuHandler(name))
        return;
    if (kEditItems.contains(name))
        runEditCommand(name);
}

bool MenuBar1::runEditCommand(const QString &name)
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        if (name == QLatin1String("EditClear")) {
            line->del();
            return true;
        }
        return runOn(line, name);
    }
    if (auto *text = qobject_cast<QTextEdit *>(focus)) {
        if (name == QLatin1String("EditClear")) {
            text->textCursor().removeSelectedText();
            return true;
        }
        return runOn(text, name);
    }
    if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
        if (name == QLatin1String("EditClear")) {
            text->textCursor().removeSelectedText();
            return true;
        }
        return runOn(text, name);
    }
    return false;
}

void MenuBar1::updateEditItems()
{
    QWidget *focus = QApplication::focusWidget();
    const bool textField = qobject_cast<QLineEdit *>(focus) || qobject_cast<QTextEdit *>(focus) ||
                           qobject_cast<QPlainTextEdit *>(focus);
    for (const QString &name : kEditItems)
        if (QAction *item = itemNamed(name))
            item->setEnabled(textField);
}
