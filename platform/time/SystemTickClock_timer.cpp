// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SystemTickClock.h"

#include <QSocketNotifier>

// No kernel timer here: callAt waits on a precise timer of the event loop.

SystemTickClock::~SystemTickClock()
{
    delete notifier_.data();
}

bool SystemTickClock::ensureTimer()
{
    return false;
}

void SystemTickClock::arm() {}
