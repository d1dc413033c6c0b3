// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QtGlobal>

#include <functional>

class QObject;

// The system's tick counter: sixtieths of a second since the system started,
// as a signed 32-bit number that wraps around. All waiting in the program is
// measured in ticks.
class TickClock
{
public:
    virtual ~TickClock() = default;

    virtual qint32 ticks() const = 0;

    // Runs `action` on the event loop once ticks() has reached `tick` (at once,
    // but not synchronously, when it already has). Nothing runs if `context`
    // is destroyed first.
    virtual void callAt(qint32 tick, QObject *context, std::function<void()> action) = 0;

    // True when tick count `a` is at or past `b`, across the wrap-around.
    static bool reached(qint32 a, qint32 b) { return ticksBetween(b, a) >= 0; }
    // The tick `count` ticks after `tick`, across the wrap-around.
    static qint32 ticksAfter(qint32 tick, qint32 count)
    {
        return static_cast<qint32>(static_cast<quint32>(tick) + static_cast<quint32>(count));
    }
    // b - a, across the wrap-around.
    static qint32 ticksBetween(qint32 a, qint32 b)
    {
        return static_cast<qint32>(static_cast<quint32>(b) - static_cast<quint32>(a));
    }

    static TickClock &system();
    static TickClock &current() { return Seam<TickClock>::current(); }
};
