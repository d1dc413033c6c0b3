// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "LauncherEntry.h"

// The launcher entry is a D-Bus signal of Linux desktops; a Windows build
// shows no progress on the task bar.

void LauncherEntry::showProgress(const QString & /*desktopEntry*/, double /*progress*/,
                                 qint64 /*count*/)
{}

void LauncherEntry::hide(const QString & /*desktopEntry*/) {}

void LauncherEntry::connectBus() {}
