// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxySettings.h"

#include <QtGlobal>

// The system's own proxy settings are read in ProxySettings_{unix,win,mac}.cpp.

QString ProxySettings::environmentHttpProxy()
{
    const QString lower = qEnvironmentVariable("http_proxy");
    return lower.isEmpty() ? qEnvironmentVariable("HTTP_PROXY") : lower;
}

QString ProxySettings::environmentNoProxy()
{
    const QString lower = qEnvironmentVariable("no_proxy");
    return lower.isEmpty() ? qEnvironmentVariable("NO_PROXY") : lower;
}

ProxySettings &ProxySettings::system()
{
    static ProxySettings settings;
    return settings;
}
