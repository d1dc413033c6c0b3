// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any http_proxy and no_proxy text is read without fault: the input is split
// at its first newline into the two. What discovery sets comes from
// http_proxy (a host only with a port above 0 or none, credentials only with
// a host), and the no_proxy list answers for any host without fault: "*"
// anywhere in it matches every host, and an empty host is matched only by "*".
#include "HttpSocket.h"
#include "NoProxyList.h"
#include "ProxyDiscovery.h"
#include "ProxySettings.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

class EnvironmentSettings : public ProxySettings
{
public:
    QString environmentHttpProxy() override { return httpProxy; }
    QString environmentNoProxy() override { return noProxy; }

    QString httpProxy;
    QString noProxy;
};

const QString kUnset = QStringLiteral("\u0001unset");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_proxyenvironment";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static HttpSocket socket;
    static EnvironmentSettings settings;
    static Seam<ProxySettings>::Override settingsOverride(settings);

    const QString input =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype newline = input.indexOf(QLatin1Char('\n'));
    settings.httpProxy = newline < 0 ? input : input.left(newline);
    settings.noProxy = newline < 0 ? QString() : input.mid(newline + 1);

    socket.HTTPProxyAddress = kUnset;
    socket.HTTPProxyPort = 0;
    socket.HTTPProxyUser = kUnset;
    socket.HTTPProxyPassword = kUnset;
    UpdaterEngine::SetSocketProxyUnix(socket);

    if (socket.HTTPProxyAddress.isEmpty() || socket.HTTPProxyPort < 0)
        std::abort();
    // Credentials are set exactly when a host was.
    const bool hostSet = socket.HTTPProxyAddress != kUnset;
    if (hostSet != (socket.HTTPProxyUser != kUnset) ||
        hostSet != (socket.HTTPProxyPassword != kUnset))
        std::abort();

    const NoProxyList list(settings.noProxy);
    const bool star = settings.noProxy.split(QLatin1Char(',')).contains(QLatin1String("*"));
    for (const QString &host : {settings.httpProxy, socket.HTTPProxyAddress, QString()}) {
        const bool direct = list.matches(host);
        if (star && !direct)
            std::abort();
    }
    if (list.matches(QString()) && !star && !settings.noProxy.contains(QLatin1Char('*')))
        std::abort();
    return 0;
}
