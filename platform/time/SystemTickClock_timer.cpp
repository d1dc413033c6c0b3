// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SystemTickClock.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

// No kernel timer here: one precise timer of the event loop, set to the
// earliest awaited moment, so that waits run in the order of their ticks as
// on Linux (a timer for each wait may fire out of order when the loop is late).

SystemTickClock::~SystemTickClock()
{
    delete notifier_.data();
    delete timer_.data();
}

bool SystemTickClock::ensureTimer()
{
    if (timer_)
        return true;
    if (!QCoreApplication::instance())
        return false;
    timer_ = new QTimer(QCoreApplication::instance());
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] { runDue(); });
    return true;
}

void SystemTickClock::arm()
{
    // Waits whose context has gone need no wake.
    pending_.removeIf([](const Pending &entry) { return entry.context.isNull(); });
    if (pending_.isEmpty()) {
        timer_->stop();
        return;
    }
    const qint64 dueNs =
        std::min_element(pending_.cbegin(), pending_.cend(), [](const auto &a, const auto &b) {
            return a.dueNs < b.dueNs;
        })->dueNs;
    // Rounded up to whole milliseconds, so that it never fires before the
    // tick; should it, runDue finds nothing due and sets it again.
    const qint64 delayNs = std::max<qint64>(0, dueNs - nanoseconds());
    timer_->start(static_cast<int>((delayNs + 999'999) / 1'000'000));
}
