// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "EnvironmentProxySource.h"

// Linux and other Unix systems: the proxy comes from the environment alone.
ProxySource &ProxySource::system()
{
    static EnvironmentProxySource source;
    return source;
}
