// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxyDiscovery.h"

#include "HttpSocket.h"
#include "NoProxyList.h"
#include "ProxyAddress.h"
#include "ProxySettings.h"
#include "UpdaterEngine.h"
#include "Val.h"

#include <QStringList>

namespace UpdaterEngine {

namespace {

// The name under which the program opens the system's network preferences.
const QString kClientName = QStringLiteral("Tavimo proxy discovery");

void apply(HttpSocket &socket, const QString &host, qint32 port)
{
    if (!host.isEmpty())
        socket.HTTPProxyAddress = host;
    if (port > 0)
        socket.HTTPProxyPort = port;
}

} // namespace

// SetSocketProxy, which runs the variant of the system the program runs on,
// is in ProxyDiscovery_{unix,win,mac}.cpp; every variant compiles everywhere.

void SetSocketProxyMac(HttpSocket &socket)
{
    const std::unique_ptr<NetworkPreferences> preferences =
        ProxySettings::current().openNetworkPreferences(kClientName);
    if (!preferences)
        return;
    const NetworkPreferences::Keys constants = preferences->keys();

    // Anything missing or of the wrong kind ends the walk quietly; what earlier
    // services set stays on the socket.
    const PreferenceValue currentSet = preferences->value(constants.currentSet);
    if (!currentSet.isString())
        return;
    const PreferenceValue set = preferences->pathValue(currentSet.toString());
    if (!set.isDictionary())
        return;
    const PreferenceValue network = set.value(QStringLiteral("Network"));
    if (!network.isDictionary())
        return;
    const PreferenceValue services = network.value(QStringLiteral("Service"));
    if (!services.isDictionary())
        return;
    for (const PreferenceValue &entry : services.values()) {
        if (!FindProxyInNetworkService(socket, entry, constants, *preferences))
            return;
    }
}

bool FindProxyInNetworkService(HttpSocket &socket, const PreferenceValue &entry,
                               const NetworkPreferences::Keys &constants,
                               const NetworkPreferences &preferences)
{
    if (!entry.isDictionary())
        return true;
    const PreferenceValue link = entry.value(constants.link);
    if (!link.isString())
        return true;
    const PreferenceValue service = preferences.pathValue(link.toString());
    if (!service.isDictionary())
        return false;
    const PreferenceValue proxies = service.value(constants.proxies);
    if (!proxies.isDictionary())
        return true;

    const PreferenceValue enable = proxies.value(constants.httpEnable);
    const bool enabled =
        enable.isBoolean() ? enable.toBool() : enable.isNumber() && enable.toInt32() != 0;
    if (!enabled)
        return true;
    const PreferenceValue port = proxies.value(constants.httpPort);
    const PreferenceValue host = proxies.value(constants.httpProxy);
    apply(socket, host.toString(), port.toInt32());
    return true;
}

void SetSocketProxyWindows(HttpSocket &socket)
{
    ProxySettings &settings = ProxySettings::current();
    if (!settings.windowsProxyEnabled())
        return;
    const QString list = settings.windowsProxyServer();
    if (list.isEmpty())
        return;
    const QStringList entries = list.split(QLatin1Char(' '));
    if (entries.size() == 1) {
        SetSocketProxyWindows(socket, list);
        return;
    }
    for (const QString &entry : entries) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // Windows writes the scheme in lower case; a hand-edited "HTTP=" means the same.
        if (entry.left(equals).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0)
            SetSocketProxyWindows(socket, entry.mid(equals + 1));
    }
}

void SetSocketProxyWindows(HttpSocket &socket, const QString &hostPort)
{
    const qsizetype colon = hostPort.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        apply(socket, hostPort, 0);
        return;
    }
    const qsizetype second = hostPort.indexOf(QLatin1Char(':'), colon + 1);
    const QStringView port = QStringView(hostPort).mid(
        colon + 1, second < 0 ? hostPort.size() - colon - 1 : second - colon - 1);
    apply(socket, hostPort.left(colon), TruncateToInt32(Val(port)));
}

void SetSocketProxyUnix(HttpSocket &socket)
{
    ProxySettings &settings = ProxySettings::current();
    const ProxyAddress proxy = ProxyAddress::parse(settings.environmentHttpProxy());
    switch (proxy.kind) {
    case ProxyAddress::Kind::None:
        return;
    case ProxyAddress::Kind::Refused:
        // Fail closed: a proxy the user set but that cannot be used safely
        // never turns into a direct connection.
        socket.HTTPProxyRefused = true;
        return;
    case ProxyAddress::Kind::Http:
        socket.HTTPProxyKind = HttpSocket::ProxyKind::Http;
        break;
    case ProxyAddress::Kind::Socks5:
        socket.HTTPProxyKind = HttpSocket::ProxyKind::Socks5;
        break;
    case ProxyAddress::Kind::Socks5RemoteNames:
        socket.HTTPProxyKind = HttpSocket::ProxyKind::Socks5RemoteNames;
        break;
    }
    socket.HTTPProxyRefused = false;
    apply(socket, proxy.host, proxy.port);
    socket.HTTPProxyExceptions = NoProxyList(settings.environmentNoProxy());
    // The credentials belong to this proxy alone: a proxy without them clears
    // those of an earlier one. Written percent-encoded, as in any URL.
    socket.HTTPProxyUser = proxy.user;
    socket.HTTPProxyPassword = proxy.password;
}

} // namespace UpdaterEngine
