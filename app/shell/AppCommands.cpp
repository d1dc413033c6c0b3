// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "AppCommands.h"

#include "app/core/App.h"
#include "app/core/MenuBar1.h"
#include "countdown/WinTavimo.h"
#include "platform/common/BuildConfig.h"
#include "platform/desktop/TerminationSignals.h"
#include "platform/desktop/UrlOpener.h"
#include "platform/time/TickClock.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

AppCommands::AppCommands(App &app, SelfUpdate selfUpdate, QObject *parent)
    : QObject(parent), app_(app),
      selfUpdate_(builtIn() == SelfUpdate::On ? selfUpdate : SelfUpdate::Off)
{}

void AppCommands::Event_Open()
{
    try {
        WinAbout *splash = WinAbout::instance();
        splash->Show();
        if (selfUpdate_ == SelfUpdate::On)
            startUpdater();
        // The wait is a timer, so the interface stays responsive and the
        // processor idle; the splash may already be gone by then.
        TickClock &clock = TickClock::current();
        const QPointer<WinAbout> shown(splash);
        clock.callAt(clock.ticks() + kSplashTicks, this, [this, shown] {
            if (shown)
                shown->close();
            startCountAfterSplash();
        });
    } catch (...) {
        // The application's text, as the application object reports it.
        app_.DisplayError(App::tr("An unknown exception error occurred"));
    }
}

void AppCommands::startCountAfterSplash()
{
    if (!app_.StartAfterSplash)
        return;
    app_.StartAfterSplash = false;
    // A count the user started during the splash is left running.
    WinTavimo *main = WinTavimo::existing();
    if (main && main->countState() == WinTavimo::CountState::Idle)
        main->StartButton_Action();
}

void AppCommands::_AddMenuHandler(const QString &name, Handler handler)
{
    QAction *item = MenuBar1::instance()->itemNamed(name);
    Q_ASSERT_X(item, "AppCommands::_AddMenuHandler", "a command's item is on the menu bar");
    if (item)
        connect(item, &QAction::triggered, this, handler, Qt::UniqueConnection);
}

void AppCommands::_ApplicationAddMenuHandlers()
{
    _AddMenuHandler(QStringLiteral("EditPreferences"), &AppCommands::_EditPreferences_Action);
    _AddMenuHandler(QStringLiteral("FileQuit"), &AppCommands::_FileQuit_Action);
    _AddMenuHandler(QStringLiteral("FileCloseWindow"), &AppCommands::_FileCloseWindow_Action);
    _AddMenuHandler(QStringLiteral("HelpMinimize"), &AppCommands::_HelpMinimize_Action);
    _AddMenuHandler(QStringLiteral("HelpAboutTavimo"), &AppCommands::_HelpAboutTavimo_Action);
    setUpUpdaterCommand();
    _AddMenuHandler(QStringLiteral("HelpVisitOrvaneWebSite"),
                    &AppCommands::_HelpVisitOrvaneWebSite_Action);
}

bool AppCommands::runMenuHandler(const QString &name) const
{
    QAction *item = MenuBar1::instance()->itemNamed(name);
    if (!item)
        return false;
    item->trigger();
    return true;
}

void AppCommands::_ApplicationQuitOnTerminationSignals()
{
    auto *termination = new TerminationSignals(this);
    connect(termination, &TerminationSignals::received, this, &AppCommands::_FileQuit_Action);
}

void AppCommands::_ApplicationSetUp()
{
    app_.setMenuBar(MenuBar1::instance());
    _ApplicationAddMenuHandlers();
    _ApplicationQuitOnTerminationSignals();
}

bool AppCommands::_EditPreferences_Action()
{
    WinSettings::instance()->Show();
    return true;
}

bool AppCommands::_FileQuit_Action()
{
    QCoreApplication::exit(0);
    return true;
}

bool AppCommands::_FileCloseWindow_Action()
{
    if (QWidget *window = app_.frontWindow())
        window->close();
    return true;
}

bool AppCommands::_HelpMinimize_Action()
{
    if (QWidget *window = app_.frontWindow(); window && window->isVisible())
        window->showMinimized();
    return true;
}

bool AppCommands::_HelpAboutTavimo_Action()
{
    WinAbout::instance()->Show();
    return true;
}

bool AppCommands::_HelpVisitOrvaneWebSite_Action()
{
    UrlOpener::current().open(QUrl(QStringLiteral("https://") +
                                   QString::fromUtf8(BuildConfig::kWebHost) +
                                   QStringLiteral("/MoreSoftware/Tavimo/Tavimo.html")));
    return true;
}
