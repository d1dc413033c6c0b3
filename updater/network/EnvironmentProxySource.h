// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "ProxySource.h"

#include <QString>

#include <functional>

// Linux and other Unix systems: the proxy of the `http_proxy` environment
// variable, a URL such as http://user:password@host:port/ whose user name and
// password go to the proxy, and the hosts of `no_proxy`, which are reached
// directly. http:// (or no scheme) is an HTTP proxy, socks5:// and socks5h:// a
// SOCKS5 proxy (socks5h: the proxy looks up host names). Any other value (one
// that does not parse, a host with an empty label such as `proxy.example..`,
// an https:// proxy, which Qt cannot speak TLS to) is Refused.
class EnvironmentProxySource : public ProxySource
{
public:
    struct Variables
    {
        QString httpProxy;
        QString noProxy;
    };
    using Reader = std::function<Variables()>;

    explicit EnvironmentProxySource(Reader readVariables = processVariables)
        : readVariables_(std::move(readVariables))
    {}

    ProxyConfig read() const override { return fromVariables(readVariables_()); }

    // This process's `http_proxy`, or `HTTP_PROXY` when that is unset or
    // empty; and `no_proxy`, or `NO_PROXY` likewise.
    static Variables processVariables();
    static ProxyConfig fromVariables(const Variables &variables);
    // One proxy as written in `http_proxy`:
    // [scheme://][user[:password]@]host[:port][/]. Kind::None for an empty
    // value; the exceptions are left empty.
    static ProxyConfig parseAddress(const QString &text);

private:
    Reader readVariables_;
};
