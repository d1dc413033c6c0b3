// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/MenuBar1.h"
#include "app/shell/AppCommands.h"
#include "countdown/WinTavimo.h"
#include "platform/common/BuildConfig.h"
#include "tests/support/FakeNameResolver.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/MainLoop.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TemporaryConfigHome.h"
#include "updater/UpdateChecker.h"
#include "updater/ui/ReleaseNotesView.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

namespace {

bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private:
    TemporaryConfigHome config_;
    // No test here may ask the system's resolver: nothing leaves the machine.
    FakeNameResolver resolver_;
    Seam<NameResolver>::Override useResolver_{resolver_};
    App *app_ = nullptr;
    AppCommands *commands_ = nullptr;
    QPointer<WinTavimo> main_;

    void choose(const QString &name)
    {
        QAction *item = MenuBar1::instance()->itemNamed(name);
        QVERIFY2(item, qPrintable(name));
        item->trigger();
    }

    // Chooses an item with the mouse in the main window's menu bar, the one
    // bar on this system. A click there makes the main window the active one
    // before the menu opens, as the window manager does. Answers whether the
    // item was enabled; a disabled item is not chosen, and the menu is closed
    // again.
    bool chooseWithTheMouse(const QString &menuName, const QString &name)
    {
        main_->activateWindow();
        if (!QTest::qWaitFor([this] { return QApplication::activeWindow() == main_; }))
            qFatal("the main window did not become active");
        MenuBar1 *bar = MenuBar1::instance();
        QMenu *menu = bar->menuNamed(menuName);
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            qFatal("the menu did not open");
        QAction *item = bar->itemNamed(name);
        const bool enabled = item->isEnabled();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        if (menu->isVisible())
            QTest::keyClick(menu, Qt::Key_Escape);
        if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
            qFatal("the menu did not close");
        return enabled;
    }
    bool chooseEditItemWithTheMouse(const QString &name)
    {
        return chooseWithTheMouse(QStringLiteral("EditMenu"), name);
    }

    // The same command with the keyboard, in the window that has the focus.
    static void pressEditKeys(const QString &name)
    {
        QWidget *focus = QApplication::focusWidget();
        if (name == QLatin1String("EditClear"))
            QTest::keyClick(focus, Qt::Key_Delete);
        else
            QTest::keySequence(focus->window()->windowHandle(),
                               MenuBar1::instance()->itemNamed(name)->shortcut());
    }

    // Opens the window `front` names and makes it the active one.
    QWidget *bringToFront(const QString &front)
    {
        QWidget *window = front == QLatin1String("main") ? static_cast<QWidget *>(main_.data())
                          : front == QLatin1String("about")
                              ? static_cast<QWidget *>(WinAbout::instance())
                              : static_cast<QWidget *>(WinSettings::instance());
        if (!activate(window))
            return nullptr;
        return window;
    }

private slots:

    void init()
    {
        // The menus of a build that updates itself, whatever this build's
        // default; tst_launch covers the menus of one that does not.
        app_ = new App(this);
        app_->setMenuBar(MenuBar1::instance());
        commands_ = new AppCommands(*app_, AppCommands::SelfUpdate::On, this);
        commands_->_ApplicationAddMenuHandlers();
        main_ = WinTavimo::instance();
        QVERIFY(QTest::qWaitForWindowExposed(main_));
    }

    void cleanup()
    {
        deleteProgramWindows();
        delete commands_;
        delete app_;
        UpdaterEngine::checker().reset();
    }

    void menusAsDesigned_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("role");

        const auto noRole = static_cast<int>(QAction::NoRole);
        const auto row = [](const char *menu, const char *name, const char *caption,
                            QKeySequence shortcut, int role) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(name)
                                << QString::fromUtf8(caption) << shortcut << role;
        };
        row("FileMenu", "FileCloseWindow", "&Close Window", QKeySequence(Qt::CTRL | Qt::Key_W),
            noRole);
        row("FileMenu", "FileQuit", "&Quit", QKeySequence(Qt::CTRL | Qt::Key_Q), QAction::QuitRole);
        row("EditMenu", "EditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), noRole);
        row("EditMenu", "UntitledMenu1", "-", QKeySequence(), noRole);
        row("EditMenu", "EditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), noRole);
        row("EditMenu", "EditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), noRole);
        row("EditMenu", "EditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), noRole);
        row("EditMenu", "EditClear", "&Delete", QKeySequence(), noRole);
        row("EditMenu", "UntitledMenu0", "-", QKeySequence(), noRole);
        row("EditMenu", "EditSelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), noRole);
        row("EditMenu", "EditPreferences", "Pr&eferences\u2026",
            QKeySequence(Qt::CTRL | Qt::Key_Comma), QAction::PreferencesRole);
        row("HelpMenu", "HelpAboutTavimo", "&About Tavimo...", QKeySequence(), QAction::AboutRole);
        row("HelpMenu", "HelpMinimize", "&Minimize", QKeySequence(Qt::CTRL | Qt::Key_M), noRole);
        row("HelpMenu", "HelpVisitOrvaneWebSite", "&Visit Orvane Web Site...", QKeySequence(),
            noRole);
        row("HelpMenu", "HelpCheckforUpdates", "Check for &Updates...", QKeySequence(), noRole);
    }
    void menusAsDesigned()
    {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, role);

        MenuBar1 *bar = MenuBar1::instance();
        QMenu *owner = bar->menuNamed(menu);
        QVERIFY(owner);
        QAction *item = bar->itemNamed(name);
        QVERIFY(item);
        QVERIFY(owner->actions().contains(item));
        QCOMPARE(item->isSeparator(), caption == QLatin1String("-"));
        if (!item->isSeparator())
            QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut(), shortcut);
        QCOMPARE(static_cast<int>(item->menuRole()), role);
        QVERIFY(item->isEnabled());
    }

    void menusInOrder()
    {
        MenuBar1 *bar = MenuBar1::instance();
        QStringList menus;
        for (QAction *menu : bar->actions())
            menus << menu->objectName() + QLatin1Char('=') + menu->text();
        QCOMPARE(menus, QStringList({"FileMenu=&File", "EditMenu=&Edit", "HelpMenu=&Help"}));

        QStringList order;
        for (const char *menu : {"FileMenu", "EditMenu", "HelpMenu"})
            for (QAction *item : bar->menuNamed(QString::fromLatin1(menu))->actions())
                order << item->objectName();
        QCOMPARE(order,
                 QStringList({"FileCloseWindow", "FileQuit", "EditUndo", "UntitledMenu1", "EditCut",
                              "EditCopy", "EditPaste", "EditClear", "UntitledMenu0",
                              "EditSelectAll", "EditPreferences", "HelpAboutTavimo", "HelpMinimize",
                              "HelpVisitOrvaneWebSite", "HelpCheckforUpdates"}));
    }

    void commandsFromEveryFrontWindow_data()
    {
        QTest::addColumn<QString>("front");
        QTest::newRow("main window") << "main";
        QTest::newRow("About window") << "about";
        QTest::newRow("Preferences") << "settings";
    }
    void commandsFromEveryFrontWindow()
    {
        QFETCH(QString, front);
        RecordingUrlOpener opener;
        Seam<UrlOpener>::Override useOpener(opener);
        RecordingMessageBox box;
        Seam<MessageBox>::Override useBox(box);

        QVERIFY(bringToFront(front));
        choose(QStringLiteral("EditPreferences"));
        QVERIFY(WinSettings::instance()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), WinSettings::instance());

        QVERIFY(bringToFront(front));
        choose(QStringLiteral("HelpAboutTavimo"));
        QVERIFY(WinAbout::instance()->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), WinAbout::instance());

        QVERIFY(bringToFront(front));
        choose(QStringLiteral("HelpVisitOrvaneWebSite"));
        QCOMPARE(opener.opened,
                 QList<QUrl>({QUrl(QStringLiteral("https://www.orvane.example/MoreSoftware/"
                                                  "Tavimo/Tavimo.html"))}));

        // A feed address without a host: the check finds no connection and says so.
        UpdaterEngine::Init(QStringLiteral("no-host-here"));
        choose(QStringLiteral("HelpCheckforUpdates"));
        QTRY_COMPARE(box.messages, QStringList({"No Internet connection available."}));
    }

    void aboutWhileOpenBringsTheSameWindowForward()
    {
        choose(QStringLiteral("HelpAboutTavimo"));
        QPointer<WinAbout> first = WinAbout::instance();
        QVERIFY(activate(main_));
        choose(QStringLiteral("HelpAboutTavimo"));
        QCOMPARE(WinAbout::instance(), first.data());
        QTRY_COMPARE(QApplication::activeWindow(), first.data());
    }

    void closeWindowClosesTheFrontWindow_data()
    {
        QTest::addColumn<QString>("front");
        QTest::newRow("About window") << "about";
        QTest::newRow("Preferences") << "settings";
    }
    void closeWindowClosesTheFrontWindow()
    {
        QFETCH(QString, front);
        QPointer<QWidget> window = bringToFront(front);
        QVERIFY(window);
        choose(QStringLiteral("FileCloseWindow"));
        QTRY_VERIFY(window.isNull()); // closed and discarded, not hidden
        QVERIFY(main_);
    }

    void closeWindowOnTheMainWindowQuits()
    {
        QVERIFY(activate(main_));
        QCOMPARE(runMainLoop([this] { choose(QStringLiteral("FileCloseWindow")); }), 0);
    }

    void quitEndsTheProgram()
    {
        QCOMPARE(runMainLoop([this] { choose(QStringLiteral("FileQuit")); }), 0);
    }

    void shortcutsReachCommandsFromTheAboutWindow()
    {
        QPointer<QWidget> about = bringToFront(QStringLiteral("about"));
        QVERIFY(about);
        QTest::keyClick(about, Qt::Key_Comma, Qt::ControlModifier);
        QTRY_VERIFY(WinSettings::instance()->isVisible());
        QVERIFY(activate(about));
        QTest::keyClick(about, Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(about.isNull());
    }

    void minimizeActsOnTheVisibleFrontWindow_data()
    {
        QTest::addColumn<QString>("front");
        QTest::newRow("main window") << "main";
        QTest::newRow("About window") << "about";
    }
    void minimizeActsOnTheVisibleFrontWindow()
    {
        QFETCH(QString, front);
        QWidget *window = bringToFront(front);
        QVERIFY(window);
        choose(QStringLiteral("HelpMinimize"));
        QTRY_VERIFY(window->isMinimized());
    }

    void minimizeOnAHiddenFrontWindowDoesNothing()
    {
        QPointer<WinSettings> settings = WinSettings::instance();
        QVERIFY(activate(settings));
        settings->hide(); // as its OK button does: hidden, still the last window in front
        QTRY_VERIFY(QApplication::activeWindow() != settings);
        QCOMPARE(app_->frontWindow(), settings.data());
        choose(QStringLiteral("HelpMinimize"));
        QVERIFY(!settings->isMinimized());
        QVERIFY(!settings->isVisible());
        QVERIFY(!main_->isMinimized());
    }

    void pasteIntoAPreferencesFieldWritesTheSetting()
    {
        WinSettings *settings = WinSettings::instance();
        QVERIFY(activate(settings));
        settings->MinutesField->setFocus();
        settings->MinutesField->selectAll();
        QTRY_COMPARE(QApplication::focusWidget(), settings->MinutesField);
        QGuiApplication::clipboard()->setText(QStringLiteral("25"));
        choose(QStringLiteral("EditPaste"));
        QCOMPARE(settings->MinutesField->text(), QStringLiteral("25"));
        QCOMPARE(app_->CurrentMinutes, 25);

        choose(QStringLiteral("EditSelectAll"));
        choose(QStringLiteral("EditCut"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("25"));
        QCOMPARE(app_->CurrentMinutes, 0);
        choose(QStringLiteral("EditUndo"));
        QCOMPARE(app_->CurrentMinutes, 25);
    }

    // Preferences in front, its seconds field holding "1" and the focus: each
    // Edit command chosen with the mouse in the main window's bar acts on that
    // field, writes the setting and sets the heading as the same keys do, and
    // leaves the focus in the field for the next one.
    void editSequenceByMouseDoesWhatTheKeysDo_data()
    {
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("text");
        QTest::newRow("select all, delete") << QStringList{"EditSelectAll", "EditClear"} << "";
        QTest::newRow("select all, cut, paste, paste")
            << QStringList{"EditSelectAll", "EditCut", "EditPaste", "EditPaste"} << "11";
        QTest::newRow("select all, copy, paste, undo")
            << QStringList{"EditSelectAll", "EditCopy", "EditPaste", "EditUndo"} << "1";
        // The second Undo takes back the typed "1".
        QTest::newRow("select all, cut, undo, undo")
            << QStringList{"EditSelectAll", "EditCut", "EditUndo", "EditUndo"} << "";
        QTest::newRow("delete without a selection")
            << QStringList{"EditClear", "EditSelectAll", "EditClear"} << "";
    }
    void editSequenceByMouseDoesWhatTheKeysDo()
    {
        QFETCH(QStringList, commands);
        QFETCH(QString, text);

        struct Outcome
        {
            QString text;
            QString heading;
            qint32 seconds;
            QString clipboard;
        };
        const auto run = [&](bool byMouse) -> Outcome {
            QPointer<WinSettings> settings = WinSettings::instance();
            if (!activate(settings))
                qFatal("Preferences did not become active");
            QLineEdit *field = settings->SecondsField;
            field->setFocus();
            // Typed, so the field's undo history starts as a user's would.
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QStringLiteral("1"));
            QGuiApplication::clipboard()->clear();
            for (const QString &command : commands) {
                if (byMouse) {
                    chooseEditItemWithTheMouse(command);
                    // The focus is back in the field in the window in front.
                    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }))
                        qWarning("the focus did not come back to the field");
                } else {
                    pressEditKeys(command);
                }
            }
            Outcome outcome{field->text(), settings->SecondHeading->text(), app_->CurrentSeconds,
                            QGuiApplication::clipboard()->text()};
            settings->close();
            if (!QTest::qWaitFor([&] { return settings.isNull(); }))
                qFatal("Preferences were not discarded");
            return outcome;
        };

        const Outcome byKeys = run(false);
        QCOMPARE(byKeys.text, text);
        const Outcome byMouse = run(true);
        QCOMPARE(byMouse.text, byKeys.text);
        QCOMPARE(byMouse.heading, byKeys.heading);
        QCOMPARE(byMouse.seconds, byKeys.seconds);
        QCOMPARE(byMouse.clipboard, byKeys.clipboard);
        QCOMPARE(byMouse.heading,
                 text == QLatin1String("1") ? QStringLiteral("Second") : QStringLiteral("Seconds"));
    }

    // The issue as reported: Select All, then Delete, by mouse.
    void selectAllThenDeleteByMouseEmptiesTheField()
    {
        WinSettings *settings = WinSettings::instance();
        QVERIFY(activate(settings));
        QLineEdit *field = settings->SecondsField;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1"));
        QCOMPARE(settings->SecondHeading->text(), QStringLiteral("Second"));
        QCOMPARE(app_->CurrentSeconds, 1);

        QVERIFY(chooseEditItemWithTheMouse(QStringLiteral("EditSelectAll")));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(QApplication::activeWindow(), settings);
        QCOMPARE(field->selectedText(), QStringLiteral("1"));
        QVERIFY(chooseEditItemWithTheMouse(QStringLiteral("EditClear")));
        QCOMPARE(field->text(), QString());
        QCOMPARE(settings->SecondHeading->text(), QStringLiteral("Seconds"));
        QCOMPARE(app_->CurrentSeconds, 0);
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }

    // A click into the main window itself, not on its menu bar, makes it the
    // window the Edit items act on: it has no text field, so they are off.
    void clickInTheMainWindowTakesTheEditItemsAway()
    {
        WinSettings *settings = WinSettings::instance();
        QVERIFY(activate(settings));
        settings->MinutesField->setFocus();
        QVERIFY(activate(main_));
        QTest::mouseClick(main_->SecondsLeft, Qt::LeftButton);
        const QString before = settings->MinutesField->text();
        QVERIFY(!chooseEditItemWithTheMouse(QStringLiteral("EditSelectAll")));
        QVERIFY(!chooseEditItemWithTheMouse(QStringLiteral("EditClear")));
        QCOMPARE(settings->MinutesField->text(), before);
        QCOMPARE(QApplication::activeWindow(), main_.data());
    }

    // Alt alone in the main window highlights its bar's first menu and
    // leaves it again; the Edit items still follow the window in front.
    void editItemsFollowTheFrontWindowAfterAlt()
    {
        QVERIFY(activate(main_));
        QTest::keyPress(main_, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(main_, Qt::Key_Alt);
        QTest::keyClick(main_, Qt::Key_Escape);
        WinSettings *settings = WinSettings::instance();
        QVERIFY(activate(settings));
        QTest::mouseClick(settings->MinutesField, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), settings->MinutesField);
        QVERIFY(chooseEditItemWithTheMouse(QStringLiteral("EditSelectAll")));
        QCOMPARE(settings->MinutesField->selectedText(), QStringLiteral("1"));
    }

    // Close Window and the Edit items, chosen with the mouse from the main
    // window's bar, act on one and the same window: the one in front, though
    // the click on the bar makes the main window the active one.
    void closeWindowAndEditActOnTheSameWindow_data()
    {
        QTest::addColumn<QString>("front");
        QTest::newRow("Preferences in front") << "settings";
        QTest::newRow("main window in front") << "main";
    }
    void closeWindowAndEditActOnTheSameWindow()
    {
        QFETCH(QString, front);
        const bool settingsInFront = front == QLatin1String("settings");
        QPointer<WinSettings> settings = WinSettings::instance();
        QVERIFY(activate(settings));
        QTest::mouseClick(settings->MinutesField, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), settings->MinutesField);
        settings->MinutesField->deselect();
        QVERIFY(bringToFront(front));
        // The user works in the window in front.
        QTest::mouseClick(settingsInFront ? static_cast<QWidget *>(settings->MinutesField)
                                          : static_cast<QWidget *>(main_->SecondsLeft),
                          Qt::LeftButton);

        // Select All is there only for a text field in front: Preferences' own.
        QCOMPARE(chooseEditItemWithTheMouse(QStringLiteral("EditSelectAll")), settingsInFront);
        QCOMPARE(settings->MinutesField->selectedText(),
                 settingsInFront ? QStringLiteral("1") : QString());

        const QPointer<WinTavimo> mainWindow = main_;
        const auto closeWindow = [this] {
            chooseWithTheMouse(QStringLiteral("FileMenu"), QStringLiteral("FileCloseWindow"));
        };
        if (settingsInFront) {
            closeWindow();
            QTRY_VERIFY(settings.isNull());
            QVERIFY(mainWindow && mainWindow->isVisible());
        } else {
            // Closing the main window ends the program; Preferences stay till then.
            QCOMPARE(runMainLoop(closeWindow), 0);
            QTRY_VERIFY(mainWindow.isNull());
            QVERIFY(settings && settings->isVisible());
        }
    }

    // Preferences closed in each of the user's ways, and at once, with no wait
    // but the event loop's own, a menu opened by a click on its title in the
    // main window's bar and an item chosen from it; or a shortcut typed in the
    // main window as soon as it is the active one again. The command acts on
    // the main window, not on the Preferences just gone.
    void menuRightAfterClosingPreferences_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("byShortcut");
        for (const char *close : {"Escape", "OK", "Close Window"}) {
            QTest::addRow("%s, then a click on Help", close) << close << false;
            QTest::addRow("%s, then a shortcut", close) << close << true;
        }
    }
    void menuRightAfterClosingPreferences()
    {
        QFETCH(QString, close);
        QFETCH(bool, byShortcut);
        QVERIFY(activate(main_));
        QTest::keyClick(main_, Qt::Key_Comma, Qt::ControlModifier);
        const QPointer<WinSettings> settings = WinSettings::existing();
        QVERIFY(settings);
        QVERIFY(QTest::qWaitForWindowActive(settings));

        if (close == QLatin1String("Escape"))
            QTest::keyClick(settings->MinutesField, Qt::Key_Escape);
        else if (close == QLatin1String("OK"))
            QTest::mouseClick(settings->ClosePrefs, Qt::LeftButton);
        else
            QTest::keyClick(settings->MinutesField, Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!settings || !settings->isVisible());

        if (byShortcut) {
            // The window manager makes the main window the active one as
            // Preferences go; the user types at once.
            QVERIFY(activate(main_));
            QTest::keyClick(main_, Qt::Key_M, Qt::ControlModifier);
            QVERIFY(main_->isMinimized());
            return;
        }
        MenuBar1 *bar = MenuBar1::instance();
        QMenu *help = bar->menuNamed(QStringLiteral("HelpMenu"));
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(help->menuAction()).center());
        QVERIFY(help->isVisible());
        QTest::mouseClick(
            help, Qt::LeftButton, {},
            help->actionGeometry(bar->itemNamed(QStringLiteral("HelpAboutTavimo"))).center());
        QVERIFY(!help->isVisible());
        QVERIFY(WinAbout::existing() && WinAbout::existing()->isVisible());
    }

    // The release notes are a read-only view: only Copy and Select All act on
    // them, and the items that would change them are off.
    void editItemsOnReadOnlyReleaseNotes_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("undo") << "EditUndo" << false;
        QTest::newRow("cut") << "EditCut" << false;
        QTest::newRow("copy") << "EditCopy" << true;
        QTest::newRow("paste") << "EditPaste" << false;
        QTest::newRow("delete") << "EditClear" << false;
        QTest::newRow("select all") << "EditSelectAll" << true;
    }
    void editItemsOnReadOnlyReleaseNotes()
    {
        QFETCH(QString, command);
        QFETCH(bool, enabled);
        const QString notes = QStringLiteral("Tavimo 1.1 release notes");
        QPointer<UpdateWindow> update = UpdateWindow::instance();
        update->Init(QStringLiteral("1.1"), QString(), QString(), 0, QString());
        update->web->setPlainText(notes);
        QVERIFY(activate(update));
        update->web->setFocus();
        // The first word selected, as a drag of the mouse over it would.
        QTextCursor cursor(update->web->document());
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        update->web->setTextCursor(cursor);
        const QString selected = update->web->textCursor().selectedText();
        QCOMPARE(selected, QStringLiteral("Tavimo"));
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));

        // From the keyboard, in the update window, as Ctrl+X or Ctrl+V reach it.
        choose(command);
        QCOMPARE(update->web->toPlainText(), notes);
        // From the main window's bar with the mouse: disabled unless it applies.
        QCOMPARE(chooseEditItemWithTheMouse(command), enabled);
        QCOMPARE(update->web->toPlainText(), notes);
        // Called directly, the command refuses just the same.
        QCOMPARE(MenuBar1::runEditCommand(command), enabled);
        QCOMPARE(update->web->toPlainText(), notes);
        if (command == QLatin1String("EditCopy"))
            QCOMPARE(QGuiApplication::clipboard()->text(), selected);
        else
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("pasted"));
        if (command == QLatin1String("EditSelectAll"))
            QCOMPARE(update->web->textCursor().selectedText(), notes);
    }

    void editItemsOnAReadOnlyField_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("cut") << "EditCut" << false;
        QTest::newRow("copy") << "EditCopy" << true;
        QTest::newRow("paste") << "EditPaste" << false;
        QTest::newRow("delete") << "EditClear" << false;
        QTest::newRow("select all") << "EditSelectAll" << true;
    }
    void editItemsOnAReadOnlyField()
    {
        QFETCH(QString, command);
        QFETCH(bool, enabled);
        WinSettings *settings = WinSettings::instance();
        QVERIFY(activate(settings));
        QLineEdit *field = settings->MinutesField;
        field->setReadOnly(true);
        field->setFocus();
        field->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        choose(command);
        QCOMPARE(field->text(), QStringLiteral("1"));
        QCOMPARE(chooseEditItemWithTheMouse(command), enabled);
        QCOMPARE(field->text(), QStringLiteral("1"));
        QCOMPARE(app_->CurrentMinutes, 1);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 command == QLatin1String("EditCopy") ? QStringLiteral("1") : QStringLiteral("7"));
    }

    void editCommandsWithoutATextFieldDoNothing()
    {
        QVERIFY(activate(main_));
        QVERIFY(!MenuBar1::runEditCommand(QStringLiteral("EditPaste")));
        choose(QStringLiteral("EditSelectAll"));
        QVERIFY(main_->isVisible());
    }

    // A message box stays up, with its text, when the window that was in front
    // as it opened goes away meanwhile: here the splash, ended by its timer.
    void splashEndingUnderAMessageBoxLeavesTheBox()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        commands_->Event_Open();
        const QPointer<WinAbout> splash = WinAbout::instance();
        QVERIFY(activate(splash));
        UpdaterEngine::Init(QStringLiteral("no-host-here"));

        // Once the box is up the splash's time runs out; then the user reads
        // the box and presses OK.
        QString read;
        QTimer dismiss;
        connect(&dismiss, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (splash) {
                clock.advance(AppCommands::kSplashTicks);
                return;
            }
            read = box->text();
            box->accept();
        });
        dismiss.start(10);
        choose(QStringLiteral("HelpCheckforUpdates"));
        QTRY_VERIFY(!read.isEmpty());
        QVERIFY(splash.isNull());
        QCOMPARE(read, QStringLiteral("No Internet connection available."));
    }

    void splashLastsAtLeastOneHundredTicksWhileTheUpdaterStarts()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        UpdaterEngine::setSecondLaunchFlag(true); // so this launch checks for an update
        resolver_.asked.clear();
        commands_->Event_Open();
        QPointer<WinAbout> splash = WinAbout::instance();
        QVERIFY(splash->isVisible());
        // The updater was started, and made its launch check, before the wait began.
        QCOMPARE(UpdaterEngine::checker().URL(), QString::fromUtf8(BuildConfig::kFeedUrl));
        QCOMPARE(resolver_.asked,
                 QStringList{QUrl(QString::fromUtf8(BuildConfig::kFeedUrl)).host()});
        clock.advance(AppCommands::kSplashTicks - 1);
        QVERIFY(splash && splash->isVisible());
        clock.advance(1);
        QTRY_VERIFY(splash.isNull());
        QVERIFY(main_->isVisible());
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
