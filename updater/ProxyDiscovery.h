// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

class HttpSocket;

namespace UpdaterEngine {

// Proxy discovery: points `socket` at the system's HTTP proxy, if any. Each
// system's source of it is a ProxySource (ProxyDiscovery.cpp).
void SetSocketProxy(HttpSocket &socket);

} // namespace UpdaterEngine
