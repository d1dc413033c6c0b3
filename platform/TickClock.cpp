#include "TickClock.h"

#include "SystemTickClock.h"

TickClock &TickClock::system()
{
    static SystemTickClock clock;
    return clock;
}
