// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/sound/SystemAlert.h"

#include <functional>

// Counts alert sounds instead of making them.
class FakeSystemAlert : public SystemAlert
{
public:
    void beep() override
    {
        ++beeps;
        if (onBeep)
            onBeep();
    }

    int beeps = 0;
    std::function<void()> onBeep;
};
