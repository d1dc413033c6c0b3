// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/DesktopIdentity.h"
#include "app/core/MenuBar1.h"
#include "app/shell/AppCommands.h"
#include "countdown/WinTavimo.h"
#include "platform/common/BuildConfig.h"
#include "platform/desktop/ApplicationIcon.h"
#include "platform/desktop/ResourceFolder.h"
#include "tests/support/FakeNameResolver.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/ProgramWindows.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TemporaryConfigHome.h"
#include "updater/UpdateChecker.h"
#include "updater/ui/UpdaterEngine.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using SelfUpdate = AppCommands::SelfUpdate;
Q_DECLARE_METATYPE(AppCommands::SelfUpdate)

// How the program starts as a desktop application: with or without its own
// updater, with a count started from the command line, with its icon.
class TestLaunch : public QObject
{
    Q_OBJECT

private:
    TemporaryConfigHome config_;
    FakeNameResolver resolver_;
    // Members are built in the order they are declared, so the fake resolver exists before this
    // override is handed it; the override keeps name lookups on the fake while the fixture lives.
    Seam<NameResolver>::Override useResolver_{resolver_};
    FakeTickClock clock_;
    // Placed after clock_ for the same reason; the tests drive the splash timing by advancing this
    // fake clock by hand.
    Seam<TickClock>::Override useClock_{clock_};
    RecordingMessageBox messages_;
    // Message boxes are recorded rather than shown, so a test can count what the update check
    // would have told the user.
    Seam<MessageBox>::Override useMessages_{messages_};
    // Created anew by each launch() and deleted in cleanup(), so each test function starts from a
    // fresh App and command set.
    App *app_ = nullptr;
    AppCommands *commands_ = nullptr;
    // A QPointer, so it reads as null once deleteProgramWindows() has destroyed the main window.
    QPointer<WinTavimo> main_;

    // Does not open the program: each test calls Event_Open() itself, so it can first set fields
    // such as StartAfterSplash or the count on app_.
    void launch(SelfUpdate selfUpdate)
    {
        app_ = new App(this);
        app_->setMenuBar(MenuBar1::instance());
        commands_ = new AppCommands(*app_, selfUpdate, this);
        commands_->_ApplicationAddMenuHandlers();
        main_ = WinTavimo::instance();
    }

private slots:
    // Runs after each test function. It deletes the windows before the commands and the App,
    // resets the shared update checker so a URL from one row is not seen by the next, and removes
    // the settings file under the temporary config home.
    void cleanup()
    {
        deleteProgramWindows();
        delete commands_;
        commands_ = nullptr;
        delete app_;
        app_ = nullptr;
        UpdaterEngine::checker().reset();
        QFile::remove(QDir(config_.path()).filePath(QStringLiteral("Orvane/Tavimo.conf")));
        resolver_.asked.clear();
        messages_.messages.clear();
    }

    void selfUpdate_data()
    {
        QTest::addColumn<SelfUpdate>("selfUpdate");
        QTest::newRow("on") << SelfUpdate::On;
        QTest::newRow("off, as in distribution packages") << SelfUpdate::Off;
    }
    // In the On row, the menu item exists, running it returns true, the stored "9.9" is emptied
    // and one message is recorded. In the Off row, there is no item, the handler returns false,
    // "9.9" stays and no message appears.
    void selfUpdate()
    {
        QFETCH(SelfUpdate, selfUpdate);
        const bool on = selfUpdate == SelfUpdate::On;
        // An earlier launch of a self-updating build left its flag behind.
        UpdaterEngine::setSecondLaunchFlag(true);
        // A known stored value, so the test can see whether the menu command empties it.
        UpdaterEngine::SavePrefValue(QStringLiteral("LastUpdateVersion"), QStringLiteral("9.9"));
        launch(selfUpdate);
        QCOMPARE(MenuBar1::instance()->itemNamed(QStringLiteral("HelpCheckforUpdates")) != nullptr,
                 on);
        QCOMPARE(commands_->runMenuHandler(QStringLiteral("HelpCheckforUpdates")), on);
        // The menu command empties the last offered version when it runs.
        QCOMPARE(UpdaterEngine::LoadPrefValue(QStringLiteral("LastUpdateVersion")),
                 on ? QString() : QStringLiteral("9.9"));
        // The check goes on once the resolver has answered, on a later turn.
        QCoreApplication::processEvents();
        // QTRY_COMPARE keeps processing events until the resolver's answer has led to the message,
        // or times out.
        QTRY_COMPARE(messages_.messages.size(), on ? 1 : 0);
        // Cleared so the later check on resolver_.asked sees only what the second launch asks.
        resolver_.asked.clear();

        // A first launch. After the open below, the stored flag reads "true" in the On row and
        // "false" in the Off row.
        UpdaterEngine::setSecondLaunchFlag(false);
        commands_->Event_Open();
        // Only a self-updating build starts the updater, which stores its flag.
        QCOMPARE(UpdaterEngine::checker().URL().isEmpty(), !on);
        QCOMPARE(UpdaterEngine::LoadPrefValue(QStringLiteral("SecondLaunchFlag")),
                 on ? QStringLiteral("true") : QStringLiteral("false"));
        UpdaterEngine::setSecondLaunchFlag(true);
        // Lets the splash period of the first open run out before the program is opened again.
        clock_.advance(AppCommands::kSplashTicks);
        // A second open with the flag set: the launch check asks the resolver.
        commands_->Event_Open();
        QCOMPARE(resolver_.asked.isEmpty(), !on);
        clock_.advance(AppCommands::kSplashTicks);
    }

    // With cleanup() removing the settings file, a full open and splash must leave no file behind
    // and ask the resolver nothing.
    void offWritesNoStoredValuesAtAll()
    {
        launch(SelfUpdate::Off);
        commands_->Event_Open();
        clock_.advance(AppCommands::kSplashTicks);
        QVERIFY(
            !QFile::exists(QDir(config_.path()).filePath(QStringLiteral("Orvane/Tavimo.conf"))));
        QVERIFY(resolver_.asked.isEmpty());
    }

    void startFromTheCommandLineWaitsForTheSplash_data()
    {
        QTest::addColumn<bool>("startAfterSplash");
        QTest::addColumn<QString>("caption");
        QTest::newRow("asked") << true << QStringLiteral("Pause");
        QTest::newRow("not asked") << false << QStringLiteral("Start");
    }
    // With a count of 0:30, the button still reads "Start" and the thread is idle one tick before
    // the splash ends. On the last tick, the splash closes, and only when start was asked does the
    // count run, showing "30s".
    void startFromTheCommandLineWaitsForTheSplash()
    {
        QFETCH(bool, startAfterSplash);
        QFETCH(QString, caption);
        launch(SelfUpdate::Off);
        app_->CurrentMinutes = 0;
        app_->CurrentSeconds = 30;
        app_->StartAfterSplash = startAfterSplash;
        commands_->Event_Open();
        // Held in a QPointer so splash.isNull() shows when the splash window has been destroyed.
        const QPointer<WinAbout> splash = WinAbout::instance();
        QVERIFY(splash->isVisible());
        clock_.advance(AppCommands::kSplashTicks - 1);
        QCOMPARE(main_->StartButton->text(), QStringLiteral("Start"));
        QVERIFY(!main_->MinuteThread->isRunning());
        clock_.advance(1);
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(main_->StartButton->text(), caption);
        QCOMPARE(main_->MinuteThread->isRunning(), startAfterSplash);
        if (startAfterSplash)
            QTRY_COMPARE(main_->SecondsLeft->text(), QStringLiteral("30s"));
    }

    // The user starts the count during the splash while start-after-splash is also set. When the
    // splash ends, the running count is left alone, and the button still reads "Pause".
    void aCountStartedDuringTheSplashIsNotPaused()
    {
        launch(SelfUpdate::Off);
        app_->StartAfterSplash = true;
        commands_->Event_Open();
        const QPointer<WinAbout> splash = WinAbout::instance();
        main_->StartButton->click();
        QCOMPARE(main_->StartButton->text(), QStringLiteral("Pause"));
        clock_.advance(AppCommands::kSplashTicks);
        QTRY_VERIFY(splash.isNull());
        QCOMPARE(main_->StartButton->text(), QStringLiteral("Pause"));
    }

    // The desktop file name and the version both come from BuildConfig, so the desktop entry and
    // the running program share one id.
    void identityNamesTheDesktopEntry()
    {
        DesktopIdentity::apply();
        QCOMPARE(QGuiApplication::desktopFileName(),
                 QString::fromUtf8(BuildConfig::kApplicationId));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tavimo"));
        QCOMPARE(QCoreApplication::applicationVersion(),
                 QString::fromUtf8(BuildConfig::kShortVersion));
        // Reverse DNS of the maker's host, then the program's name.
        QVERIFY(QString::fromUtf8(BuildConfig::kApplicationId).endsWith(QStringLiteral(".Tavimo")));
    }

    void everyWindowShowsTheInstalledIcon()
    {
        // No icon theme to be found: the files installed with the program.
        const QStringList searchPaths = QIcon::themeSearchPaths();
        // With no theme search paths, applyWindowIcon() can only use the installed files. The
        // paths are restored at once so later steps and tests see them again.
        QIcon::setThemeSearchPaths({});
        DesktopIdentity::applyWindowIcon();
        QIcon::setThemeSearchPaths(searchPaths);
        launch(SelfUpdate::On);
        commands_->Event_Open();
        const QList<QWidget *> windows = {main_.data(), WinAbout::instance(),
                                          WinSettings::instance()};
        // For each window, every size in ApplicationIcon::kSizes must be on offer; the failure
        // message names the window and the missing size.
        for (QWidget *window : windows) {
            const QList<QSize> sizes = window->windowIcon().availableSizes();
            for (const int size : ApplicationIcon::kSizes)
                QVERIFY2(sizes.contains(QSize(size, size)),
                         qPrintable(window->windowTitle() + QString::number(size)));
        }
        // Clears the application-wide icon set above so it does not carry into later tests.
        QApplication::setWindowIcon({});
        clock_.advance(AppCommands::kSplashTicks);
    }

    // At 64×64, the pixel at (0,0) is fully transparent and the one at (32,32) is fully opaque.
    void theInstalledIconIsTheDrawnOne()
    {
        const QIcon icon = ApplicationIcon::installed();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(64, 64)).toImage();
        QCOMPARE(image.size(), QSize(64, 64));
        // Transparent corners, an opaque face.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(32, 32)), 255);
    }

    void anIconThemeWithTheIdWins()
    {
        // Builds a minimal hicolor theme in a temporary folder: one fixed 24×24 apps directory
        // holding a green PNG named by the application id.
        QTemporaryDir themes;
        const QDir hicolor(themes.filePath(QStringLiteral("hicolor")));
        QVERIFY(hicolor.mkpath(QStringLiteral("24x24/apps")));
        QFile index(hicolor.filePath(QStringLiteral("index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=Hicolor\nDirectories=24x24/apps\n\n"
                    "[24x24/apps]\nSize=24\nType=Fixed\n");
        index.close();
        QImage square(24, 24, QImage::Format_ARGB32);
        square.fill(Qt::green);
        QVERIFY(square.save(hicolor.filePath(QStringLiteral("24x24/apps/")) +
                            QString::fromUtf8(BuildConfig::kApplicationId) +
                            QStringLiteral(".png")));
        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        const QImage drawn = ApplicationIcon::load().pixmap(QSize(24, 24)).toImage();
        // The search paths and theme name are restored before the comparisons, because a failing
        // QCOMPARE returns from the function at once.
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
        // The theme's green square, not the installed clock face.
        QCOMPARE(drawn.pixelColor(12, 12), QColor(Qt::green));
        QCOMPARE(drawn.pixelColor(0, 0), QColor(Qt::green));
    }

    // The resources folder must be the "resources" entry directly inside the data folder.
    void dataFolderHoldsTheResourcesFolder()
    {
        const QString resources = ResourceFolder::system().path();
        QVERIFY(!resources.isEmpty());
        QCOMPARE(QDir(ResourceFolder::system().dataFolder()).filePath(QStringLiteral("resources")),
                 resources);
    }
};

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
