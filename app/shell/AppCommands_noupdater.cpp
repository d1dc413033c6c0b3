// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// A build for distributions holds no updater: self-update is always off, and
// neither the updater's code nor its menu item is in the program.
#include "AppCommands.h"

AppCommands::SelfUpdate AppCommands::builtIn()
{
    return SelfUpdate::Off;
}

void AppCommands::startUpdater() {}

void AppCommands::setUpUpdaterCommand() {}
