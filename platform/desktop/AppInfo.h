// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>

// The running program's name and version, as fixed when it was built.
class AppInfo
{
public:
    virtual ~AppInfo() = default;

    virtual QString name() const;
    // The version text as users and the update feed write it, e.g. "1.0".
    virtual QString shortVersion() const;
    virtual int majorVersion() const;
    virtual int minorVersion() const;

    static AppInfo &system();
    static AppInfo &current() { return Seam<AppInfo>::current(); }
};
