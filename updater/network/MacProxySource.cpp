// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "MacProxySource.h"

// The system's preferences are opened in ProxySource_mac.cpp; what they hold
// is read here, on every system, so that it can be tried anywhere.

namespace {

// The name under which the program opens the system's network preferences.
const QString kClientName = QStringLiteral("Tavimo proxy discovery");

} // namespace

ProxyConfig MacProxySource::read() const
{
    ProxyConfig found;
    const std::unique_ptr<NetworkPreferences> preferences = open_(kClientName);
    if (!preferences)
        return found;
    const NetworkPreferences::Keys constants = preferences->keys();

    // Anything missing or of the wrong kind ends the walk quietly; what earlier
    // services gave stays found.
    const PreferenceValue currentSet = preferences->value(constants.currentSet);
    if (!currentSet.isString())
        return found;
    const PreferenceValue set = preferences->pathValue(currentSet.toString());
    if (!set.isDictionary())
        return found;
    const PreferenceValue network = set.value(QStringLiteral("Network"));
    if (!network.isDictionary())
        return found;
    const PreferenceValue services = network.value(QStringLiteral("Service"));
    if (!services.isDictionary())
        return found;
    for (const PreferenceValue &entry : services.values()) {
        if (!FindProxyInNetworkService(found, entry, constants, *preferences))
            break;
    }
    return found;
}

bool MacProxySource::FindProxyInNetworkService(ProxyConfig &found, const PreferenceValue &entry,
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
    found = ProxyConfig::http(proxies.value(constants.httpProxy).toString(),
                              proxies.value(constants.httpPort).toInt32())
                .over(found);
    return true;
}
