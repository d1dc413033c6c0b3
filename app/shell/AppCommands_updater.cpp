// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The commands' part of the updater, built where the program updates itself.
#include "AppCommands.h"

#include "app/core/MenuBar1.h"
#include "platform/common/BuildConfig.h"
#include "updater/ui/UpdaterEngine.h"

AppCommands::SelfUpdate AppCommands::builtIn()
{
    return SelfUpdate::On;
}

void AppCommands::startUpdater()
{
    UpdaterEngine::Init(QString::fromUtf8(BuildConfig::kFeedUrl));
}

void AppCommands::setUpUpdaterCommand()
{
    MenuBar1 *bar = MenuBar1::instance();
    const QString name = QStringLiteral("HelpCheckforUpdates");
    if (selfUpdate_ == SelfUpdate::Off) {
        delete bar->itemNamed(name);
        return;
    }
    // The last item of the Help menu, made once however often this runs.
    if (!bar->itemNamed(name))
        bar->appendItem(QStringLiteral("HelpMenu"), name, MenuBar1::tr("Check for &Updates..."));
    _AddMenuHandler(name, &AppCommands::_HelpCheckforUpdates_Action);
}

bool AppCommands::_HelpCheckforUpdates_Action()
{
    UpdaterEngine::CheckForUpdates();
    return true;
}
