// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "NoProxyList.h"

#include <QString>

// One proxy, as the system's settings name it and as a socket uses it: how it
// is spoken to, where it is, what it asks for, and the hosts reached without
// it. A source fills only what its settings give: an empty host or a port of
// 0 means "not given".
class ProxyConfig
{
public:
    enum class Kind {
        None,              // nothing configured: a direct connection
        Http,              // an HTTP proxy
        Socks5,            // SOCKS5: host names are looked up here
        Socks5RemoteNames, // SOCKS5: the proxy looks host names up
        // The settings name a proxy that cannot be used (a value that does
        // not parse, a TLS proxy, which Qt cannot speak to): nothing may
        // connect then, directly least of all.
        Refused,
    };

    Kind kind = Kind::None;
    QString host; // without the brackets of an IPv6 address
    int port = 0;
    // What the proxy asks for, if it asks (Basic authentication); never logged.
    QString user;
    QString password;
    // Hosts reached directly even when a proxy is set.
    NoProxyList exceptions;

    // An HTTP proxy of which the settings give `host` and `port`, either of
    // which may be missing (empty; 0 or below); Kind::None when both are.
    // Kind::Refused when the host has an empty label.
    static ProxyConfig http(const QString &host, int port);

    // Whether `host` has an empty label (`a..b`, `.x`, `x..`, `.`): no
    // resolver takes such a name, so the proxy can never be reached. One
    // final dot, of a fully qualified name (`proxy.example.`), is no label.
    static bool hasEmptyLabel(QStringView host);

    bool isRefused() const { return kind == Kind::Refused; }

    // What a socket that had `earlier` has once this one, just read from the
    // system, is applied: nothing found leaves it as it was; a refused proxy
    // keeps nothing of its own and marks the socket refused; otherwise the
    // kind, the credentials and the exceptions are this proxy's, and the host
    // and the port each replace the earlier one only where given.
    ProxyConfig over(const ProxyConfig &earlier) const;
};
