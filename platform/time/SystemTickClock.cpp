// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SystemTickClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
constexpr qint64 kTicksPerSecond = 60;

// Split into whole seconds first, so that no uptime overflows 64 bits.
qint64 tickAt(qint64 nanoseconds)
{
    return nanoseconds / kNanosecondsPerSecond * kTicksPerSecond +
           nanoseconds % kNanosecondsPerSecond * kTicksPerSecond / kNanosecondsPerSecond;
}

// The first nanosecond of a tick.
qint64 startOfTick(qint64 tick)
{
    return tick / kTicksPerSecond * kNanosecondsPerSecond +
           (tick % kTicksPerSecond * kNanosecondsPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
}

qint32 wrapped(qint64 tick)
{
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(tick)));
}
} // namespace

SystemTickClock::SystemTickClock() = default;

// The kernel timer (ensureTimer, arm) is in SystemTickClock_linux.cpp, the
// event loop's timer elsewhere in SystemTickClock_timer.cpp.

qint64 SystemTickClock::nanoseconds()
{
    // The monotonic clock, which on Linux counts from the system's start.
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

qint32 SystemTickClock::ticks() const
{
    return wrapped(tickAt(nanoseconds()));
}

void SystemTickClock::callAt(qint32 tick, QObject *context, std::function<void()> action)
{
    const qint64 now = nanoseconds();
    const qint64 currentTick = tickAt(now);
    const qint32 ticksLeft = ticksBetween(wrapped(currentTick), tick);
    if (ticksLeft <= 0) {
        // Already there: at the next turn of the event loop, which needs no wake.
        QTimer::singleShot(0, context, std::move(action));
        return;
    }
    const qint64 dueNs = startOfTick(currentTick + ticksLeft);
    if (!ensureTimer()) {
        // No kernel timer: a precise timer of the event loop, rounded up to
        // whole milliseconds so that it never fires before the tick.
        const int delayMs = static_cast<int>((dueNs - now + 999'999) / 1'000'000);
        QTimer::singleShot(delayMs, Qt::PreciseTimer, context,
                           [this, tick, context, action = std::move(action)]() mutable {
                               if (reached(ticks(), tick))
                                   action();
                               else
                                   callAt(tick, context, std::move(action));
                           });
        return;
    }
    pending_.append({dueNs, nextOrder_++, context, std::move(action)});
    arm();
}

void SystemTickClock::runDue()
{
    const qint64 now = nanoseconds();
    QList<Pending> due;
    for (auto entry = pending_.begin(); entry != pending_.end();) {
        if (entry->dueNs <= now) {
            due.append(std::move(*entry));
            entry = pending_.erase(entry);
        } else {
            ++entry;
        }
    }
    std::sort(due.begin(), due.end(), [](const Pending &a, const Pending &b) {
        return a.dueNs != b.dueNs ? a.dueNs < b.dueNs : a.order < b.order;
    });
    arm();
    // An action may wait again or destroy the context of one that follows.
    for (Pending &entry : due)
        if (entry.context)
            entry.action();
}
