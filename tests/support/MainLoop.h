// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include <functional>

// Runs the application's main event loop, as the program's main() does, with
// `action` as its first event; returns the loop's exit status, or -1 when
// nothing ended it within `timeoutMs`.
inline int runMainLoop(const std::function<void()> &action, int timeoutMs = 5000)
{
    QTimer::singleShot(0, QCoreApplication::instance(), action);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    timeout.start(timeoutMs);
    return QCoreApplication::exec();
}
