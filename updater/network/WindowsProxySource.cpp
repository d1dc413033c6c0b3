// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "WindowsProxySource.h"

#include "platform/common/Val.h"

#include <QStringList>

// The registry is read in ProxySource_win.cpp; what it holds is read here, on
// every system, so that it can be tried anywhere.

ProxyConfig WindowsProxySource::fromInternetSettings(const InternetSettings &settings)
{
    if (!settings.proxyEnable || settings.proxyServer.isEmpty())
        return {};
    const QString &list = settings.proxyServer;
    const QStringList entries = list.split(QLatin1Char(' '));
    if (entries.size() == 1)
        return fromHostPort(list);
    // A later "http" entry replaces an earlier one, the host and the port
    // each where it gives one.
    ProxyConfig found;
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // Windows writes the scheme in lower case; a hand-edited "HTTP=" means the same.
        if (entry.left(equals).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
            found = fromHostPort(entry.mid(equals + 1)).over(found);
    }
    return found;
}

ProxyConfig WindowsProxySource::fromHostPort(const QString &hostPort)
{
    const qsizetype colon = hostPort.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return ProxyConfig::http(hostPort, 0);
    const qsizetype second = hostPort.indexOf(QLatin1Char(':'), colon + 1);
    const QStringView port = QStringView(hostPort).mid(
        colon + 1, second < 0 ? hostPort.size() - colon - 1 : second - colon - 1);
    return ProxyConfig::http(hostPort.left(colon), TruncateToInt32(Val(port)));
}
