// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

// The system's alert sound.
class SystemAlert
{
public:
    virtual ~SystemAlert() = default;
    virtual void beep();

    static SystemAlert &system();
    static SystemAlert &current() { return Seam<SystemAlert>::current(); }
};
