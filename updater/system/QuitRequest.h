// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

// Ends the whole program with an exit status once control returns to the event loop.
class QuitRequest
{
public:
    virtual ~QuitRequest() = default;
    virtual void quit(int status);

    static QuitRequest &system();
    static QuitRequest &current() { return Seam<QuitRequest>::current(); }
};
