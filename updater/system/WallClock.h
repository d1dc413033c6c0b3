// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QtGlobal>

// The user's calendar clock, which a signed feed's time is held against.
class WallClock
{
public:
    virtual ~WallClock() = default;
    // Seconds since 1970 (UTC).
    virtual qint64 secondsSinceEpoch() const;

    static WallClock &system();
    static WallClock &current() { return Seam<WallClock>::current(); }
};
