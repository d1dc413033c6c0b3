// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxySettings.h"

#include <QSettings>

namespace {

// Opens the current user's Internet settings key anew on each call, so a change made while the
// program runs shows at the next read. A missing value comes back as an empty QVariant.
QVariant internetSetting(const QString &name)
{
    const QSettings settings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
                                            "CurrentVersion\\Internet Settings"),
                             QSettings::NativeFormat);
    return settings.value(name);
}

} // namespace

std::unique_ptr<NetworkPreferences>
ProxySettings::openNetworkPreferences(const QString & /*clientName*/)
{
    return nullptr;
}

bool ProxySettings::windowsProxyEnabled()
{
    // A missing or non-numeric ProxyEnable converts to 0 and counts as off.
    return internetSetting(QStringLiteral("ProxyEnable")).toInt() != 0;
}

QString ProxySettings::windowsProxyServer()
{
    return internetSetting(QStringLiteral("ProxyServer")).toString();
}
