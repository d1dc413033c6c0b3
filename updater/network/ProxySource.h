// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "ProxyConfig.h"
#include "platform/common/Seam.h"

// Where the system keeps the user's proxy, read only. Each system has one
// source (ProxySource_{unix,win,mac}.cpp, chosen by the build):
// EnvironmentProxySource on Linux and other Unix systems,
// WindowsProxySource on Windows, MacProxySource on macOS. Every read goes to
// the system anew; nothing is kept between reads.
class ProxySource
{
public:
    virtual ~ProxySource() = default;

    // The proxy the settings name now; Kind::None when they name none.
    virtual ProxyConfig read() const = 0;

    static ProxySource &system();
    static ProxySource &current() { return Seam<ProxySource>::current(); }
};
