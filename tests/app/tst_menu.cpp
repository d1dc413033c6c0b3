#include "App.h"
#include "BuildConfig.h"
#include "FakeNameResolver.h"
#include "FakeTickClock.h"
#include "MainLoop.h"
#include "MenuBar1.h"
#include "RecordingMessageBox.h"
#include "RecordingUrlOpener.h"
#include "TemporaryConfigHome.h"
#include "UpdaterEngine.h"
#include "WinAbout.h"
#include "WinSettings.h"
#include "WinTavimo.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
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
    QPointer<WinTavimo> main_;

    void choose(const QString &name)
    {
        QAction *item = MenuBar1::instance()->itemNamed(name);
        QVERIFY2(item, qPrintable(name));
        item->trigger();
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
        app_ = new App(this);
        app_->setMenuBar(MenuBar1::instance());
        app_->_ApplicationAddMenuHandlers();
        main_ = WinTavimo::instance();
        QVERIFY(QTest::qWaitForWindowExposed(main_));
    }

    void cleanup()
    {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != main_ && window->isWindow() &&
                window->testAttribute(Qt::WA_DeleteOnClose))
                delete window;
        delete main_.data();
        delete app_;
        UpdaterEngine::module() = {};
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
        QCOMPARE(box.messages, QStringList({"No Internet connection available."}));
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
        app_->Event_Open();
        const QPointer<WinAbout> splash = WinAbout::instance();
        QVERIFY(activate(splash));
        UpdaterEngine::Init(QStringLiteral("no-host-here"));

        // Once the box is up the splash's time runs out; then the user reads
        // the box and presses OK.
        QTimer::singleShot(0, this, [&clock] { clock.advance(App::kSplashTicks); });
        QString read;
        QTimer dismiss;
        connect(&dismiss, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || splash)
                return;
            read = box->text();
            box->accept();
        });
        dismiss.start(10);
        choose(QStringLiteral("HelpCheckforUpdates"));
        QVERIFY(splash.isNull());
        QCOMPARE(read, QStringLiteral("No Internet connection available."));
    }

    void splashLastsAtLeastOneHundredTicksWhileTheUpdaterStarts()
    {
        FakeTickClock clock;
        Seam<TickClock>::Override useClock(clock);
        UpdaterEngine::setSecondLaunchFlag(true); // so this launch checks for an update
        resolver_.asked.clear();
        app_->Event_Open();
        QPointer<WinAbout> splash = WinAbout::instance();
        QVERIFY(splash->isVisible());
        // The updater was started, and made its launch check, before the wait began.
        QCOMPARE(UpdaterEngine::module().URL, QString::fromUtf8(BuildConfig::kFeedUrl));
        QCOMPARE(resolver_.asked,
                 QStringList{QUrl(QString::fromUtf8(BuildConfig::kFeedUrl)).host()});
        clock.advance(App::kSplashTicks - 1);
        QVERIFY(splash && splash->isVisible());
        clock.advance(1);
        QTRY_VERIFY(splash.isNull());
        QVERIFY(main_->isVisible());
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
