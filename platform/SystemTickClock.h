#pragma once

#include "TickClock.h"

// Ticks from the monotonic clock; waits are precise timers, never polling.
class SystemTickClock : public TickClock
{
public:
    qint32 ticks() const override;
    void callAt(qint32 tick, QObject *context, std::function<void()> action) override;

private:
    static qint64 nanoseconds();
};
