// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProcessorTime.h"

#include <windows.h>

namespace {
qint64 fileTimeMs(const FILETIME &time)
{
    return ((qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10'000; // 100 ns units
}
} // namespace

qint64 processorTimeMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    return fileTimeMs(kernel) + fileTimeMs(user);
}

qint64 threadProcessorTimeMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    return fileTimeMs(kernel) + fileTimeMs(user);
}
