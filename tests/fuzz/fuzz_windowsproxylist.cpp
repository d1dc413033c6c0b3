// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any Windows proxy server list is read without fault, and what it sets on a
// socket comes from the list: a non-empty host found in it, never one with an
// empty label, a port above 0. A refused proxy brings nothing of its own, and
// only a list with such a host is refused.
#include "updater/ProxyDiscovery.h"
#include "updater/network/HttpSocket.h"
#include "updater/network/WindowsProxySource.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kUnset = QStringLiteral("\u0001unset");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_windowsproxylist";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static HttpSocket socket;
    static QString list;
    static WindowsProxySource source([] {
        return WindowsProxySource::InternetSettings{true, list};
    });
    static Seam<ProxySource>::Override sourceOverride(source);

    list = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    socket.setProxy(ProxyConfig::http(kUnset, 0));
    UpdaterEngine::SetSocketProxy(socket);
    const ProxyConfig &set = socket.proxy();

    if (set.host != kUnset &&
        (set.host.isEmpty() || !list.contains(set.host) || set.host.contains(QLatin1Char(':')) ||
         ProxyConfig::hasEmptyLabel(set.host)))
        std::abort();
    if (set.port < 0)
        std::abort();
    if (!list.contains(QLatin1Char(':')) && set.port != 0)
        std::abort();
    if (set.isRefused() &&
        (set.host != kUnset || set.port != 0 || !list.contains(QLatin1Char('.'))))
        std::abort();
    // Only an HTTP proxy is ever found there, or one refused.
    if ((set.kind != ProxyConfig::Kind::Http && !set.isRefused()) || !set.exceptions.isEmpty())
        std::abort();
    return 0;
}
