// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ProxyDiscovery.h"

#include "updater/network/HttpSocket.h"
#include "updater/network/ProxySource.h"

namespace UpdaterEngine {

// The system's one source (ProxySource_{unix,win,mac}.cpp) says which proxy;
// what it does not give, the socket keeps.
void SetSocketProxy(HttpSocket &socket)
{
    socket.setProxy(ProxySource::current().read().over(socket.proxy()));
}

} // namespace UpdaterEngine
