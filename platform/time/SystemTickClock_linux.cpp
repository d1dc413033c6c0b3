// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SystemTickClock.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// One timerfd of the kernel, set to the earliest awaited moment.

namespace {
constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
} // namespace

SystemTickClock::~SystemTickClock()
{
    delete notifier_.data();
    if (timerFd_ >= 0)
        ::close(timerFd_);
}

bool SystemTickClock::ensureTimer()
{
    if (notifier_)
        return true;
    if (!QCoreApplication::instance())
        return false;
    if (timerFd_ < 0)
        timerFd_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd_ < 0)
        return false;
    notifier_ = new QSocketNotifier(timerFd_, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
        quint64 expirations = 0;
        while (::read(timerFd_, &expirations, sizeof expirations) < 0 && errno == EINTR) {
        }
        runDue();
    });
    return true;
}

void SystemTickClock::arm()
{
    // Waits whose context has gone need no wake.
    pending_.removeIf([](const Pending &entry) { return entry.context.isNull(); });
    itimerspec when{};
    if (!pending_.isEmpty()) {
        const qint64 dueNs =
            std::min_element(pending_.cbegin(), pending_.cend(), [](const auto &a, const auto &b) {
                return a.dueNs < b.dueNs;
            })->dueNs;
        when.it_value.tv_sec = static_cast<time_t>(dueNs / kNanosecondsPerSecond);
        when.it_value.tv_nsec = static_cast<long>(dueNs % kNanosecondsPerSecond);
    }
    // A zero value disarms the timer.
    ::timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &when, nullptr);
}
