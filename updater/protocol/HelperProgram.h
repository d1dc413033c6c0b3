// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>

// Which program is the update helper: tavimo-update beside the running
// program. A test puts the same helper built with a signing key of its own in
// its place, as the key is the helper's and not the timer's.
class HelperProgram
{
public:
    virtual ~HelperProgram() = default;
    virtual QString path() const;

    static HelperProgram &system();
    static HelperProgram &current() { return Seam<HelperProgram>::current(); }
};
