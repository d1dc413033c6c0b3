#include "SystemTickClock.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <utility>

namespace {
constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
constexpr qint64 kTicksPerSecond = 60;
} // namespace

qint64 SystemTickClock::nanoseconds()
{
    // The monotonic clock, which on Linux counts from the system's start.
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

qint32 SystemTickClock::ticks() const
{
    const qint64 ticks = nanoseconds() * kTicksPerSecond / kNanosecondsPerSecond;
    return static_cast<qint32>(static_cast<quint32>(static_cast<quint64>(ticks)));
}

void SystemTickClock::callAt(qint32 tick, QObject *context, std::function<void()> action)
{
    const qint64 now = nanoseconds();
    const qint32 ticksLeft = ticksBetween(ticks(), tick);
    int delayMs = 0;
    if (ticksLeft > 0) {
        // The moment the counter reaches `tick`: the start of that sixtieth.
        const qint64 currentTick = now * kTicksPerSecond / kNanosecondsPerSecond;
        const qint64 dueNs =
            ((currentTick + ticksLeft) * kNanosecondsPerSecond + kTicksPerSecond - 1) /
            kTicksPerSecond;
        delayMs = static_cast<int>((dueNs - now + 999'999) / 1'000'000);
    }
    QTimer::singleShot(delayMs, Qt::PreciseTimer, context,
                       [this, tick, context, action = std::move(action)]() mutable {
                           // A timer may fire a little early; never run before the tick.
                           if (reached(ticks(), tick))
                               action();
                           else
                               callAt(tick, context, std::move(action));
                       });
}
