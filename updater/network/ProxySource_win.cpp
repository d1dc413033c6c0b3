// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "WindowsProxySource.h"

#include <QSettings>

namespace {

// The current user's Internet settings, read from the registry at each call.
WindowsProxySource::InternetSettings readInternetSettings()
{
    const QSettings settings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                                            "CurrentVersion\\Internet Settings"),
                             QSettings::NativeFormat);
    WindowsProxySource::InternetSettings read;
    read.proxyEnable = settings.value(QStringLiteral("ProxyEnable")).toInt() != 0;
    read.proxyServer = settings.value(QStringLiteral("ProxyServer")).toString();
    return read;
}

} // namespace

ProxySource &ProxySource::system()
{
    static WindowsProxySource source(readInternetSettings);
    return source;
}
