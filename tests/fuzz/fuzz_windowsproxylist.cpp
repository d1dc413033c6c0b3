// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any Windows proxy server list is read without fault, and what it sets on a
// socket comes from the list: a non-empty host found in it, a port above 0.
#include "HttpSocket.h"
#include "ProxyDiscovery.h"
#include "ProxySettings.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

class ListSettings : public ProxySettings
{
public:
    bool windowsProxyEnabled() override { return true; }
    QString windowsProxyServer() override { return list; }

    QString list;
};

const QString kUnset = QStringLiteral("\u0001unset");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_windowsproxylist";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static HttpSocket socket;
    static ListSettings settings;
    static Seam<ProxySettings>::Override settingsOverride(settings);

    settings.list =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    socket.HTTPProxyAddress = kUnset;
    socket.HTTPProxyPort = 0;
    UpdaterEngine::SetSocketProxyWindows(socket);

    if (socket.HTTPProxyAddress != kUnset &&
        (socket.HTTPProxyAddress.isEmpty() || !settings.list.contains(socket.HTTPProxyAddress) ||
         socket.HTTPProxyAddress.contains(QLatin1Char(':'))))
        std::abort();
    if (socket.HTTPProxyPort < 0)
        std::abort();
    if (!settings.list.contains(QLatin1Char(':')) && socket.HTTPProxyPort != 0)
        std::abort();
    return 0;
}
