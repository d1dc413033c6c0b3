#include "SessionBus.h"

QDBusConnection SessionBus::connection() const
{
    return QDBusConnection::sessionBus();
}

SessionBus &SessionBus::system()
{
    static SessionBus bus;
    return bus;
}
