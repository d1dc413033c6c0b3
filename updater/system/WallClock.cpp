// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "WallClock.h"

#include <QDateTime>

qint64 WallClock::secondsSinceEpoch() const
{
    return QDateTime::currentSecsSinceEpoch();
}

WallClock &WallClock::system()
{
    static WallClock clock;
    return clock;
}
