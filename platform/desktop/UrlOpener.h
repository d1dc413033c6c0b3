// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QUrl>

// Opens an address with the system's handler for its scheme (browser, mail program).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // False when the system could not hand the address to any program.
    virtual bool open(const QUrl &url);

    static UrlOpener &system();
    static UrlOpener &current() { return Seam<UrlOpener>::current(); }
};
