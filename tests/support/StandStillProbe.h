// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "ProcessorTime.h"

#include <algorithm>

// Measures how long the event loop stood still: a timer due every 10 ms notes
// the longest gap between two of its turns while it runs, both as time on the
// clock and as processor time of the loop's own thread. Tests bound the
// processor time: work that holds the loop shows in it at full length, while a
// loaded machine, which stretches every gap on the clock, does not.
// Sanitized builds do such work ten to twenty times slower, so their bounds
// are that much wider.
#ifdef TAVIMO_SANITIZED_BUILD
inline constexpr qint64 kBuildSlowdown = 10;
#else
inline constexpr qint64 kBuildSlowdown = 1;
#endif

class StandStillProbe : public QObject
{
public:
    explicit StandStillProbe(QObject *parent = nullptr) : QObject(parent)
    {
        timer_.setInterval(10);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] {
            longestMs_ = std::max(longestMs_, since_.restart());
            const qint64 busy = threadBusyMs();
            longestBusyMs_ = std::max(longestBusyMs_, busy - busyAtLastTurn_);
            busyAtLastTurn_ = busy;
        });
        since_.start();
        busyAtLastTurn_ = threadBusyMs();
        timer_.start();
    }

    // The longest gap so far on the clock, in milliseconds, counting the one
    // still open.
    qint64 longestMs() const { return std::max(longestMs_, since_.elapsed()); }

    // The most processor time the loop's thread spent in one gap, in
    // milliseconds, counting the one still open. Call it from that thread.
    qint64 longestBusyMs() const
    {
        return std::max(longestBusyMs_, threadBusyMs() - busyAtLastTurn_);
    }

private:
    static qint64 threadBusyMs() { return threadProcessorTimeMs(); }

    QTimer timer_;
    QElapsedTimer since_;
    qint64 longestMs_ = 0;
    qint64 busyAtLastTurn_ = 0;
    qint64 longestBusyMs_ = 0;
};
