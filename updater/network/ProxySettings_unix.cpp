// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxySettings.h"

// Linux and other Unix systems: the proxy comes from the environment alone.

std::unique_ptr<NetworkPreferences>
ProxySettings::openNetworkPreferences(const QString & /*clientName*/)
{
    return nullptr;
}

bool ProxySettings::windowsProxyEnabled()
{
    return false;
}

QString ProxySettings::windowsProxyServer()
{
    return {};
}
