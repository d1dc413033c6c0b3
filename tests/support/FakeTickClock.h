// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/time/TickClock.h"

#include <QList>
#include <QPointer>

// A tick clock that moves only when a test advances it. What was scheduled for
// a tick runs, in order, when the clock gets there.
class FakeTickClock : public TickClock
{
public:
    explicit FakeTickClock(qint32 start = 1000) : now_(start) {}

    qint32 ticks() const override { return now_; }
    void callAt(qint32 tick, QObject *context, std::function<void()> action) override;

    // Moves the clock on by `ticks`, one tick at a time, running everything
    // that falls due on the way (also what those actions schedule).
    void advance(qint32 ticks);
    // Runs what is due now without moving the clock.
    void runDue();
    // Advances tick by tick until nothing is scheduled, at most `limit` ticks;
    // returns the number of ticks advanced.
    qint32 runUntilIdle(qint32 limit = 1'000'000);

    qsizetype pendingCount() const;

private:
    struct Pending
    {
        qint32 tick;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };
    qint32 now_;
    quint64 nextOrder_ = 0;
    QList<Pending> pending_;
};
