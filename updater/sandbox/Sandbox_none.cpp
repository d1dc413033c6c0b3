// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Sandbox.h"

// A system the sandbox knows nothing of (the Mac, the BSDs): the helper runs
// as the user does, and says so.
#include <cstdio>

Sandbox::Applied Sandbox::apply(const Folders &)
{
    std::fputs("tavimo-update: no sandbox on this system\n", stderr);
    return {};
}
