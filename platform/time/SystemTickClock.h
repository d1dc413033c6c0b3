// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "TickClock.h"

#include <QList>
#include <QPointer>

class QSocketNotifier;
class QTimer;

// Ticks from the monotonic clock. Waits are never polled: on Linux one timer
// of the kernel is set to the exact moment the earliest awaited tick begins,
// so a wait wakes the thread once, neither early nor a millisecond late.
class SystemTickClock : public TickClock
{
public:
    SystemTickClock();
    ~SystemTickClock() override;
    Q_DISABLE_COPY_MOVE(SystemTickClock)

    qint32 ticks() const override;
    void callAt(qint32 tick, QObject *context, std::function<void()> action) override;

private:
    struct Pending
    {
        qint64 dueNs;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    static qint64 nanoseconds();
    bool ensureTimer();
    void arm();
    void runDue();

    QList<Pending> pending_;
    quint64 nextOrder_ = 0;
    int timerFd_ = -1;
    // Belongs to the application object, so it never outlives the event loop.
    QPointer<QSocketNotifier> notifier_;
    // Where there is no kernel timer: the event loop's (SystemTickClock_timer.cpp).
    QPointer<QTimer> timer_;
};
