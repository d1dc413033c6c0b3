// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FeedAddress.h"

namespace UpdaterEngine {

QString MakeRegkeyname(const QString &url)
{
    QString name = url;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QLatin1Char(':'));
    return name;
}

QString findDomainName(const QString &url)
{
    const qsizetype slashes = url.indexOf(QLatin1String("//"));
    if (slashes < 0)
        return {};
    const qsizetype start = slashes + 2;
    const qsizetype end = url.indexOf(QLatin1Char('/'), start);
    return end < 0 ? url.mid(start) : url.mid(start, end - start);
}

QString hostOfDomainName(const QString &domainName)
{
    // A user name and password before the host are no part of it.
    QStringView host = QStringView(domainName);
    const qsizetype at = host.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        host = host.mid(at + 1);
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        return close < 0 ? QString() : host.mid(1, close - 1).toString();
    }
    // One colon separates a port; more than one can only be a bare IPv6 address.
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0 && host.indexOf(QLatin1Char(':'), colon + 1) < 0)
        host = host.left(colon);
    return host.toString();
}

} // namespace UpdaterEngine
