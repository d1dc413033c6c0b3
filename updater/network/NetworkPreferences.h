// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/system/PreferenceValue.h"

#include <QString>

// The system's network configuration preferences, open for reading (macOS:
// SystemConfiguration's default preferences). Only what proxy discovery reads.
class NetworkPreferences
{
public:
    // The names under which the system keeps what proxy discovery reads.
    struct Keys
    {
        QString currentSet = QStringLiteral("CurrentSet"); // kSCPrefCurrentSet
        QString link = QStringLiteral("__LINK__");         // kSCResvLink
        QString proxies = QStringLiteral("Proxies");       // kSCEntNetProxies
        QString httpEnable = QStringLiteral("HTTPEnable"); // kSCPropNetProxiesHTTPEnable
        QString httpProxy = QStringLiteral("HTTPProxy");   // kSCPropNetProxiesHTTPProxy
        QString httpPort = QStringLiteral("HTTPPort");     // kSCPropNetProxiesHTTPPort
    };

    virtual ~NetworkPreferences() = default;

    virtual Keys keys() const { return {}; }
    // The top-level value under `key`; null when there is none.
    virtual PreferenceValue value(const QString &key) const = 0;
    // The value at a path such as "/Sets/<id>"; null when there is none.
    virtual PreferenceValue pathValue(const QString &path) const = 0;
};
