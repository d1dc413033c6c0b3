// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/system/WallClock.h"

// A calendar clock that shows the time it is set to.
class FakeWallClock : public WallClock
{
public:
    explicit FakeWallClock(qint64 seconds) : seconds(seconds) {}
    qint64 secondsSinceEpoch() const override { return seconds; }

    qint64 seconds;
};
