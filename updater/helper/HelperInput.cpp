// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperInput.h"

#include <cerrno>
#include <cstdlib>
#include <thread>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// The C library's read of standard input: no buffering of its own, so every
// byte the timer wrote is handed on as it comes.
int readInput(char *buffer, int size)
{
#ifdef Q_OS_WIN
    return _read(0, buffer, unsigned(size));
#else
    for (;;) {
        const ssize_t count = ::read(0, buffer, size_t(size));
        if (count >= 0 || errno != EINTR)
            return int(count);
    }
#endif
}

} // namespace

HelperInput::HelperInput(QObject *parent) : QObject(parent) {}

void HelperInput::start()
{
    // Detached: it blocks in read until the input ends, and then ends the
    // process. The input object lives as long as the process does.
    std::thread([this] {
        char buffer[16 * 1024];
        for (;;) {
            const int count = readInput(buffer, int(sizeof buffer));
            if (count <= 0)
                std::_Exit(kInputEndedStatus);
            const QByteArray bytes(buffer, count);
            QMetaObject::invokeMethod(
                this, [this, bytes] { emit received(bytes); }, Qt::QueuedConnection);
        }
    }).detach();
}
