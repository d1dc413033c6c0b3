#include "SystemTickClock.h"

#include <QDeadlineTimer>
#include <QTimer>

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
    int delayMs = 0;
    if (ticksLeft > 0)
        delayMs =
            static_cast<int>((startOfTick(currentTick + ticksLeft) - now + 999'999) / 1'000'000);
    QTimer::singleShot(delayMs, Qt::PreciseTimer, context,
                       [this, tick, context, action = std::move(action)]() mutable {
                           // A timer may fire a little early; never run before the tick.
                           if (reached(ticks(), tick))
                               action();
                           else
                               callAt(tick, context, std::move(action));
                       });
}
