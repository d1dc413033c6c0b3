// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any http_proxy and no_proxy text is read without fault: the input is split
// at its first newline into the two. What discovery sets comes from
// http_proxy (a host only with a port above 0 or none, credentials only with
// a host), and the no_proxy list answers for any host without fault: "*"
// anywhere in it matches every host, and an empty host is matched only by "*".
//
// A value is either refused (the socket is marked and nothing of the value
// reaches it, credentials least of all) or taken whole: then its scheme was
// http, socks5, socks5h or none (never https), its host is a host name of
// ASCII letters, digits, '-', '_' and '.' or an IPv6 address, its port is 1 to
// 65535 or not given, and writing the proxy back out parses to the same proxy.
#include "updater/ProxyDiscovery.h"
#include "updater/network/EnvironmentProxySource.h"
#include "updater/network/HttpSocket.h"
#include "updater/network/NoProxyList.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kUnset = QStringLiteral("\u0001unset");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_proxyenvironment";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static HttpSocket socket;
    static EnvironmentProxySource::Variables settings;
    static EnvironmentProxySource source([] { return settings; });
    static Seam<ProxySource>::Override sourceOverride(source);

    const QString input =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf(QLatin1Char('\n'));
    settings.httpProxy = newline < 0 ? input : input.left(newline);
    settings.noProxy = newline < 0 ? QString() : input.mid(newline + 1);

    ProxyConfig before;
    before.kind = ProxyConfig::Kind::Http;
    before.host = kUnset;
    before.user = kUnset;
    before.password = kUnset;
    socket.setProxy(before);
    UpdaterEngine::SetSocketProxy(socket);
    const ProxyConfig &set = socket.proxy();

    const ProxyConfig parsed = EnvironmentProxySource::parseAddress(settings.httpProxy);
    if (parsed.isRefused() != set.isRefused())
        std::abort();
    if (set.isRefused()) {
        // Nothing of a refused value reaches the socket.
        if (set.host != kUnset || set.port != 0 || set.user != kUnset || set.password != kUnset)
            std::abort();
        return 0;
    }
    if (parsed.kind == ProxyConfig::Kind::None) {
        if (!settings.httpProxy.trimmed().isEmpty() || set.host != kUnset)
            std::abort();
    } else {
        const qsizetype schemeEnd = settings.httpProxy.indexOf(QLatin1String("://"));
        const QString scheme = schemeEnd < 0
                                   ? QStringLiteral("http")
                                   : settings.httpProxy.left(schemeEnd).trimmed().toLower();
        const bool known =
            (scheme == QLatin1String("http") && parsed.kind == ProxyConfig::Kind::Http) ||
            (scheme == QLatin1String("socks5") && parsed.kind == ProxyConfig::Kind::Socks5) ||
            (scheme == QLatin1String("socks5h") &&
             parsed.kind == ProxyConfig::Kind::Socks5RemoteNames);
        if (!known || parsed.port < 0 || parsed.port > 65535 || parsed.host.isEmpty())
            std::abort();
        const bool ipv6 = QHostAddress(parsed.host).protocol() == QAbstractSocket::IPv6Protocol;
        for (const QChar c : parsed.host) {
            const bool allowed = (c.unicode() < 0x80 &&
                                  (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.')) ||
                                 (ipv6 && (c == u':' || c.isLetterOrNumber()));
            if (!allowed)
                std::abort();
        }
        // Written back out, the proxy parses to itself.
        QString again =
            scheme + QStringLiteral("://") + (ipv6 ? u'[' + parsed.host + u']' : parsed.host);
        if (parsed.port > 0)
            again += u':' + QString::number(parsed.port);
        const ProxyConfig reparsed = EnvironmentProxySource::parseAddress(again);
        if (reparsed.kind != parsed.kind || reparsed.host != parsed.host ||
            reparsed.port != parsed.port)
            std::abort();
        if (set.host != parsed.host || set.kind != parsed.kind)
            std::abort();
    }

    if (set.host.isEmpty() || set.port < 0)
        std::abort();
    // Credentials and exceptions are set exactly when a host was.
    const bool hostSet = set.host != kUnset;
    if (hostSet != (set.user != kUnset) || hostSet != (set.password != kUnset))
        std::abort();
    if (!hostSet && !set.exceptions.isEmpty())
        std::abort();

    const NoProxyList list(settings.noProxy);
    const bool star = settings.noProxy.split(QLatin1Char(',')).contains(QLatin1String("*"));
    for (const QString &host : {settings.httpProxy, set.host, QString()}) {
        const bool direct = list.matches(host);
        if (star && !direct)
            std::abort();
    }
    if (list.matches(QString()) && !star && !settings.noProxy.contains(QLatin1Char('*')))
        std::abort();
    return 0;
}
