// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "EnvironmentProxySource.h"

#include <QByteArray>
#include <QHostAddress>

namespace {

// Nothing of a refused value is kept, its credentials least of all; `why`
// only names, where it is called, what was wrong.
ProxyConfig refused(const char * /*why*/)
{
    ProxyConfig proxy;
    proxy.kind = ProxyConfig::Kind::Refused;
    return proxy;
}

bool isSchemeCharacter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
           c == QLatin1Char('-') || c == QLatin1Char('.');
}

// A host name as resolvers take it: ASCII letters, digits, '-', '_' and '.',
// not starting with '-', and no empty label (one final dot is allowed). An
// IPv4 address is one too.
bool isHostName(QStringView host)
{
    if (host.isEmpty() || host.size() > 253 || host.startsWith(QLatin1Char('-')) ||
        ProxyConfig::hasEmptyLabel(host))
        return false;
    for (const QChar c : host) {
        const bool letterOrDigit = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                   (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                   (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!letterOrDigit && c != QLatin1Char('-') && c != QLatin1Char('_') &&
            c != QLatin1Char('.'))
            return false;
    }
    return true;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Percent-decoded as UTF-8; false on a '%' without two hexadecimal digits
// or on characters a URL's user information never holds unencoded.
bool decodeUserInfo(QStringView text, QString &decoded)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%')) {
            if (i + 2 >= text.size() || !isHexDigit(text.at(i + 1)) || !isHexDigit(text.at(i + 2)))
                return false;
            i += 2;
        } else if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == QLatin1Char('/') ||
                   c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('[') ||
                   c == QLatin1Char(']') || c == QLatin1Char('@')) {
            return false;
        }
    }
    decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
    return true;
}

} // namespace

ProxyConfig EnvironmentProxySource::parseAddress(const QString &text)
{
    QStringView rest = QStringView(text).trimmed();
    if (rest.isEmpty())
        return {};

    ProxyConfig address;
    address.kind = ProxyConfig::Kind::Http;
    const qsizetype schemeEnd = rest.indexOf(QLatin1String("://"));
    if (schemeEnd >= 0) {
        const QString scheme = rest.left(schemeEnd).toString().toLower();
        if (scheme.isEmpty() || !scheme.at(0).isLetter())
            return refused("no scheme");
        for (const QChar c : scheme) {
            if (!isSchemeCharacter(c))
                return refused("not a scheme");
        }
        if (scheme == QLatin1String("http"))
            address.kind = ProxyConfig::Kind::Http;
        else if (scheme == QLatin1String("socks5"))
            address.kind = ProxyConfig::Kind::Socks5;
        else if (scheme == QLatin1String("socks5h"))
            address.kind = ProxyConfig::Kind::Socks5RemoteNames;
        else if (scheme == QLatin1String("https"))
            return refused("a TLS proxy, which cannot be spoken to");
        else
            return refused("a proxy scheme that is not spoken");
        rest = rest.mid(schemeEnd + 3);
    }

    // The authority ends at the first '/'; a single '/' may follow, nothing else.
    qsizetype authorityEnd = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar c = rest.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#')) {
            authorityEnd = i;
            break;
        }
    }
    const QStringView tail = rest.mid(authorityEnd);
    if (!tail.isEmpty() && tail != QLatin1String("/"))
        return refused("more than a host and a port");
    QStringView authority = rest.left(authorityEnd);

    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    if (at >= 0) {
        const QStringView userInfo = authority.left(at);
        const qsizetype colon = userInfo.indexOf(QLatin1Char(':'));
        const QStringView user = colon < 0 ? userInfo : userInfo.left(colon);
        const QStringView password = colon < 0 ? QStringView() : userInfo.mid(colon + 1);
        if (!decodeUserInfo(user, address.user) || !decodeUserInfo(password, address.password))
            return refused("user name or password not written as in a URL");
        authority = authority.mid(at + 1);
    }

    QStringView portText;
    bool hasPort = false;
    if (authority.startsWith(QLatin1Char('['))) {
        const qsizetype close = authority.indexOf(QLatin1Char(']'));
        if (close < 0)
            return refused("an IPv6 address without its closing bracket");
        const QHostAddress ip(authority.mid(1, close - 1).toString());
        if (ip.isNull() || ip.protocol() != QAbstractSocket::IPv6Protocol ||
            authority.mid(1, close - 1).contains(QLatin1Char('%')))
            return refused("not an IPv6 address");
        address.host = ip.toString();
        const QStringView after = authority.mid(close + 1);
        if (!after.isEmpty()) {
            if (!after.startsWith(QLatin1Char(':')))
                return refused("something after the IPv6 address");
            hasPort = true;
            portText = after.mid(1);
        }
    } else {
        const qsizetype colon = authority.indexOf(QLatin1Char(':'));
        const QStringView host = colon < 0 ? authority : authority.left(colon);
        if (colon >= 0) {
            hasPort = true;
            portText = authority.mid(colon + 1);
        }
        if (host.isEmpty())
            return refused("no host");
        if (!isHostName(host))
            return refused("not a host name or address");
        address.host = host.toString();
    }

    if (hasPort) {
        if (portText.isEmpty() || portText.size() > 5)
            return refused("not a port");
        int port = 0;
        for (const QChar c : portText) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return refused("not a port");
            port = port * 10 + (c.unicode() - '0');
        }
        if (port < 1 || port > 65535)
            return refused("a port outside 1 to 65535");
        address.port = port;
    }
    return address;
}

EnvironmentProxySource::Variables EnvironmentProxySource::processVariables()
{
    const auto either = [](const char *lower, const char *upper) {
        const QString value = qEnvironmentVariable(lower);
        return value.isEmpty() ? qEnvironmentVariable(upper) : value;
    };
    return {either("http_proxy", "HTTP_PROXY"), either("no_proxy", "NO_PROXY")};
}

ProxyConfig EnvironmentProxySource::fromVariables(const Variables &variables)
{
    ProxyConfig proxy = parseAddress(variables.httpProxy);
    if (proxy.kind != ProxyConfig::Kind::None && !proxy.isRefused())
        proxy.exceptions = NoProxyList(variables.noProxy);
    return proxy;
}
