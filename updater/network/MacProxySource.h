// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "NetworkPreferences.h"
#include "ProxySource.h"

#include <QString>

#include <functional>
#include <memory>

// macOS: the HTTP proxy of the services of the current network set, from the
// system's network configuration preferences. Every service of the set is
// visited in the order the preferences yield them; a later service with an
// enabled HTTP proxy replaces what an earlier one gave, the host (when not
// empty) and the port (when above 0) each on its own; a host with an empty
// label (`proxy.example..`) is Refused. Anything missing or of the wrong kind
// ends the walk quietly with what was found until then. The service order,
// whether a service is active, the exceptions list and the other kinds of
// proxy are not consulted.
class MacProxySource : public ProxySource
{
public:
    // Opens the network preferences under a name that identifies the
    // program; nullptr when the system refuses.
    using Opener = std::function<std::unique_ptr<NetworkPreferences>(const QString &clientName)>;

    explicit MacProxySource(Opener open) : open_(std::move(open)) {}

    ProxyConfig read() const override;

    // Lays the HTTP proxy of one service entry of the current set, if it has
    // one enabled, over `found`. False when the entry links to a service that
    // does not exist, which ends the whole walk.
    static bool FindProxyInNetworkService(ProxyConfig &found, const PreferenceValue &entry,
                                          const NetworkPreferences::Keys &constants,
                                          const NetworkPreferences &preferences);

private:
    Opener open_;
};
