// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxySettings.h"

#include "MacNetworkPreferences.h"

std::unique_ptr<NetworkPreferences> ProxySettings::openNetworkPreferences(const QString &clientName)
{
    return MacNetworkPreferences::open(clientName);
}

bool ProxySettings::windowsProxyEnabled()
{
    return false;
}

QString ProxySettings::windowsProxyServer()
{
    return {};
}
