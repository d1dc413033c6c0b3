// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QDBusConnection>

// The user's desktop session bus, where the notification service and the task
// manager listen. Tests put a bus of their own in its place.
class SessionBus
{
public:
    virtual ~SessionBus() = default;

    // The connection to the session bus; not connected when there is none.
    virtual QDBusConnection connection() const;

    static SessionBus &system();
    static SessionBus &current() { return Seam<SessionBus>::current(); }
};
