// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/UrlOpener.h"

#include <QList>

#include <stdexcept>

// Records the addresses the program asks the system to open.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        if (throws)
            throw std::runtime_error("the system failed to open the address");
        return succeeds;
    }

    QList<QUrl> opened;
    // False: the system knows no program for the address.
    bool succeeds = true;
    // The call itself fails with an error.
    bool throws = false;
};
