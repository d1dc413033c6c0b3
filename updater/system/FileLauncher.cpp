// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FileLauncher.h"

// open() is each system's own: FileLauncher_{unix,win,mac}.cpp.

FileLauncher &FileLauncher::system()
{
    static FileLauncher launcher;
    return launcher;
}
