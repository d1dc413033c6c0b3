// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QObject>
#include <QString>

class App;

// The application's commands and start-up, above the windows they open: the
// open handler with its splash, and one handler per menu command, each
// connected straight to its item of the menu bar, whichever window is in front.
class AppCommands : public QObject
{
    Q_OBJECT

public:
    // Whether the program looks for newer versions of itself: the one switch.
    // Builds for distributions leave that to the distribution (no launch
    // check, no "Check for Updates..." item, nothing of the updater stored);
    // such a build holds no updater and knows only Off.
    enum class SelfUpdate : bool { Off = false, On = true };
    // What this build does: On where it holds the updater.
    static SelfUpdate builtIn();

    explicit AppCommands(App &app, SelfUpdate selfUpdate = builtIn(), QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(AppCommands)

    // Start-up, once the main window exists: the About window as a splash
    // while the updater starts, closed again after at least 100 ticks.
    void Event_Open();
    static constexpr qint32 kSplashTicks = 100;
    // Presses Start once, when the application's StartAfterSplash asks for it.
    void startCountAfterSplash();

    // Connects each command's item of the application's menu bar to its
    // handler, and takes "Check for Updates..." away without self-update.
    void _ApplicationAddMenuHandlers();
    // Runs the command of the item `name` as choosing it does; false when
    // the bar holds no such item.
    bool runMenuHandler(const QString &name) const;
    // SIGTERM, SIGINT and SIGHUP end the program as File > Quit does, on the
    // event loop, so that everything that ends with the program ends in order.
    void _ApplicationQuitOnTerminationSignals();
    // What the program runs with, as main() sets it up: the menu bar, its
    // commands and the termination signals.
    void _ApplicationSetUp();

    bool _EditPreferences_Action();
    bool _FileQuit_Action();
    bool _FileCloseWindow_Action();
    bool _HelpMinimize_Action();
    bool _HelpAboutTavimo_Action();
    bool _HelpCheckforUpdates_Action();
    bool _HelpVisitOrvaneWebSite_Action();

private:
    using Handler = bool (AppCommands::*)();
    // The item `name` of the menu bar runs `handler`; the item must exist.
    void _AddMenuHandler(const QString &name, Handler handler);
    // The updater's part, from the source the build chose (with or without
    // the updater): its start at launch, and Help > "Check for Updates...".
    void startUpdater();
    // The item and its handler where self-update is on; no item where it is off.
    void setUpUpdaterCommand();

    App &app_;
    SelfUpdate selfUpdate_;
};
