// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxyDiscovery.h"
#include "UpdaterEngine.h"

namespace UpdaterEngine {

void SetSocketProxy(HttpSocket &socket)
{
    SetSocketProxyMac(socket);
}

} // namespace UpdaterEngine
