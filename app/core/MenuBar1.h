// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QMenuBar>
#include <QPointer>

class FrontWindowWatcher;
class QMenu;

// The program's one menu bar, File, Edit and Help. Each command's item is
// connected to its handler by the application's commands (AppCommands); the
// standard editing items act on the focused text field.
class MenuBar1 : public QMenuBar
{
    Q_OBJECT

public:
    enum class Kind { MenuItem, AppleMenuItem, PrefsMenuItem, QuitMenuItem };

    // The shared bar, created on first request.
    static MenuBar1 *instance();
    ~MenuBar1() override;

    // The menu or item of that name, or nullptr.
    QMenu *menuNamed(const QString &name) const;
    QAction *itemNamed(const QString &name) const;

    // The window every command of the bar acts on (FrontWindowWatcher).
    QWidget *frontWindow() const;

    // The text field the standard editing items act on: the focused control
    // of the window in front, if it is shown and a text field; nullptr otherwise.
    static QWidget *editField();
    // Whether `field` accepts the edit of the item `name` (a read-only view
    // takes Copy and Select All only).
    static bool acceptsEdit(const QWidget *field, const QString &name);
    // Carries out a standard editing item on the edit field; false when there
    // is none or it does not accept that edit.
    static bool runEditCommand(const QString &name);

    // Appends the item `name` to the menu `menuName`. A caption of "-" makes
    // a separator; "Cmd+" in a shortcut is the platform's command modifier
    // (Ctrl outside the Mac).
    QAction *appendItem(const QString &menuName, const QString &name, const QString &caption,
                        const QString &shortcut = {}, Kind kind = Kind::MenuItem);

private:
    MenuBar1();
    void Untitled0();
    void Untitled1();
    void Untitled2();

    QMenu *appendMenu(const QString &name, const QString &caption);
    void itemChosen(QAction *item);
    void updateEditItems();

    FrontWindowWatcher *frontWindow_ = nullptr;

    static inline QPointer<MenuBar1> instance_;
};
