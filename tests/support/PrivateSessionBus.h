// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/SessionBus.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A dbus-daemon of the test's own, started with it and stopped with it, with
// no service that could start by itself. Its connection() is what the program
// sees as the session bus; the test reaches the same bus through connect().
class PrivateSessionBus : public SessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus() override;
    Q_DISABLE_COPY_MOVE(PrivateSessionBus)

    // Empty when the daemon did not start.
    QString address() const { return address_; }

    QDBusConnection connection() const override;
    // A further connection to the bus, as another program would have.
    QDBusConnection connect(const QString &name);

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};
