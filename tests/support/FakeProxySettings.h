// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "FakeNetworkPreferences.h"
#include "ProxySettings.h"

// Proxy settings of every system at once, as a test lays them out.
class FakeProxySettings : public ProxySettings
{
public:
    std::unique_ptr<NetworkPreferences> openNetworkPreferences(const QString &clientName) override
    {
        clientNames.append(clientName);
        if (!networkPreferencesOpen)
            return nullptr;
        return std::make_unique<FakeNetworkPreferences>(networkPreferences);
    }
    bool windowsProxyEnabled() override { return windowsEnabled; }
    QString windowsProxyServer() override { return windowsServer; }
    QString environmentHttpProxy() override { return environment; }
    QString environmentNoProxy() override { return noProxy; }

    bool networkPreferencesOpen = true;
    FakeNetworkPreferences networkPreferences;
    QStringList clientNames;
    bool windowsEnabled = false;
    QString windowsServer;
    QString environment;
    QString noProxy;
};
