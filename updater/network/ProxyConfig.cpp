// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxyConfig.h"

ProxyConfig ProxyConfig::http(const QString &host, int port)
{
    ProxyConfig proxy;
    if (hasEmptyLabel(host)) {
        // Unusable, yet the user's: never a direct connection instead.
        proxy.kind = Kind::Refused;
        return proxy;
    }
    proxy.host = host;
    proxy.port = qMax(0, port);
    if (!proxy.host.isEmpty() || proxy.port > 0)
        proxy.kind = Kind::Http;
    return proxy;
}

bool ProxyConfig::hasEmptyLabel(QStringView host)
{
    if (host.isEmpty())
        return false; // no host given at all
    const QStringView name = host.endsWith(QLatin1Char('.')) ? host.chopped(1) : host;
    return name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.')) ||
           name.contains(QLatin1String(".."));
}

ProxyConfig ProxyConfig::over(const ProxyConfig &earlier) const
{
    switch (kind) {
    case Kind::None:
        return earlier;
    case Kind::Refused: {
        // Fail closed: a proxy the user set but that cannot be used safely
        // never turns into a direct connection, and none of its parts (its
        // credentials least of all) go anywhere.
        ProxyConfig refused = earlier;
        refused.kind = Kind::Refused;
        return refused;
    }
    case Kind::Http:
    case Kind::Socks5:
    case Kind::Socks5RemoteNames:
        break;
    }
    // The credentials belong to this proxy alone: a proxy without them clears
    // those of an earlier one.
    ProxyConfig applied = *this;
    if (host.isEmpty())
        applied.host = earlier.host;
    if (port <= 0)
        applied.port = earlier.port;
    return applied;
}
