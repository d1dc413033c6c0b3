// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProcessorTime.h"

#include <windows.h>

qint64 processorTimeMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return 0;
    const auto ms = [](const FILETIME &time) {
        return ((qint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10'000; // 100 ns units
    };
    return ms(kernel) + ms(user);
}
