// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "MacNetworkPreferences.h"
#include "MacProxySource.h"

// macOS: SystemConfiguration's network preferences, opened at each read.
ProxySource &ProxySource::system()
{
    static MacProxySource source([](const QString &clientName) {
        return std::unique_ptr<NetworkPreferences>(MacNetworkPreferences::open(clientName));
    });
    return source;
}
