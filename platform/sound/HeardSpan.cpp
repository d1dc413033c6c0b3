// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HeardSpan.h"

#include "platform/time/TickClock.h"

#include <algorithm>

HeardSpan::HeardSpan(qint64 milliseconds) : lengthTicks_(ticksFor(milliseconds)) {}

qint32 HeardSpan::ticksFor(qint64 milliseconds)
{
    constexpr qint64 kTicksPerSecond = 60;
    // A 32-bit tick count spans months; no sound file comes near that.
    const qint64 ticks = (std::max<qint64>(milliseconds, 0) * kTicksPerSecond + 999) / 1000;
    return static_cast<qint32>(std::min<qint64>(ticks, 1'000'000'000)) + kOutputDelayTicks;
}

void HeardSpan::start()
{
    running_ = true;
    endTick_ = TickClock::ticksAfter(TickClock::current().ticks(), lengthTicks_);
}

bool HeardSpan::isOn() const
{
    return running_ && !TickClock::reached(TickClock::current().ticks(), endTick_);
}
