// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FakeTickClock.h"

#include <QObject>

#include <algorithm>

void FakeTickClock::callAt(qint32 tick, QObject *context, std::function<void()> action)
{
    pending_.append({tick, nextOrder_++, context, std::move(action)});
}

void FakeTickClock::runDue()
{
    for (;;) {
        auto due = std::min_element(pending_.begin(), pending_.end(),
                                    [](const Pending &a, const Pending &b) {
                                        const qint32 gap = ticksBetween(b.tick, a.tick);
                                        return gap != 0 ? gap < 0 : a.order < b.order;
                                    });
        if (due == pending_.end() || !reached(now_, due->tick))
            return;
        Pending entry = std::move(*due);
        pending_.erase(due);
        if (entry.context)
            entry.action();
    }
}

void FakeTickClock::advance(qint32 ticks)
{
    runDue();
    for (qint32 i = 0; i < ticks; ++i) {
        now_ = ticksAfter(now_, 1);
        runDue();
    }
}

qint32 FakeTickClock::runUntilIdle(qint32 limit)
{
    qint32 advanced = 0;
    runDue();
    while (!pending_.isEmpty() && advanced < limit) {
        advance(1);
        ++advanced;
    }
    return advanced;
}

qsizetype FakeTickClock::pendingCount() const
{
    return std::count_if(pending_.begin(), pending_.end(),
                         [](const Pending &entry) { return !entry.context.isNull(); });
}
