// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "NoProxyList.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

// Without the brackets of an IPv6 address and without a final dot, in lower case.
QString normalHost(QStringView host)
{
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    while (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    return host.toString().toLower();
}

// An address only as curl reads one (inet_pton): IPv4 as four decimal numbers
// of at most three digits without leading zeros, IPv6 in any of its written
// forms. "127.1" or "0x7f.0.0.1" are names here, as they are to curl, and never
// equal 127.0.0.1.
QHostAddress strictAddress(const QString &text)
{
    static const QRegularExpression dottedQuad(
        QStringLiteral("^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}"
                       "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$"));
    const bool v6 = text.contains(QLatin1Char(':'));
    if (!v6 && !dottedQuad.match(text).hasMatch())
        return {};
    const QHostAddress address(text);
    const auto wanted = v6 ? QAbstractSocket::IPv6Protocol : QAbstractSocket::IPv4Protocol;
    return address.protocol() == wanted ? address : QHostAddress();
}

// Equal as addresses of the same family: ::1 is not 127.0.0.1, and
// ::ffff:127.0.0.1 is not 127.0.0.1 (Qt's tolerant comparison says both are).
bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.protocol() == b.protocol() && a.isEqual(b, QHostAddress::StrictConversion);
}

} // namespace

NoProxyList::NoProxyList(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString &entry : text.split(separators, Qt::SkipEmptyParts)) {
        if (entry == QLatin1String("*")) {
            all_ = true;
            continue;
        }
        const qsizetype slash = entry.indexOf(QLatin1Char('/'));
        if (slash >= 0) {
            const QString base = normalHost(QStringView(entry).left(slash));
            const std::pair<QHostAddress, int> network =
                strictAddress(base).isNull() ? std::pair<QHostAddress, int>()
                                             : QHostAddress::parseSubnet(base + entry.mid(slash));
            if (!network.first.isNull())
                networks_.append({network.first.toString(), network.second});
            continue;
        }
        QStringView name(entry);
        while (name.startsWith(QLatin1Char('.')))
            name = name.mid(1);
        const QString normal = normalHost(name);
        if (!normal.isEmpty())
            names_.append(normal);
    }
}

bool NoProxyList::matches(const QString &host) const
{
    if (all_)
        return true;
    const QString name = normalHost(host);
    if (name.isEmpty())
        return false;
    const QHostAddress address = strictAddress(name);
    if (address.isNull()) {
        for (const QString &entry : names_) {
            if (name == entry)
                return true;
            if (name.size() > entry.size() && name.endsWith(entry) &&
                name.at(name.size() - entry.size() - 1) == QLatin1Char('.'))
                return true;
        }
        return false;
    }
    // An address is matched as an address: 127.0.0.1 is not "under" 0.0.1, and
    // ::1 is the same as 0:0:0:0:0:0:0:1; but only by the same family, exactly.
    for (const QString &entry : names_) {
        const QHostAddress other = strictAddress(entry);
        if (!other.isNull() && sameAddress(other, address))
            return true;
    }
    for (const auto &[network, bits] : networks_) {
        const QHostAddress base(network);
        if (base.protocol() == address.protocol() && address.isInSubnet(base, bits))
            return true;
    }
    return false;
}
