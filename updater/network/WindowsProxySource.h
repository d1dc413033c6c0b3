// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "ProxySource.h"

#include <QString>

#include <functional>

// Windows: the HTTP proxy of the current user's Internet settings, whose
// proxy server list is "host:port" for every protocol or "scheme=host:port"
// entries separated by single spaces. Only an HTTP proxy is found; its host
// counts only when not empty and its port only when above 0, and a host with
// an empty label (`proxy.example..`) is Refused.
class WindowsProxySource : public ProxySource
{
public:
    // The two values of the Internet settings that are read.
    struct InternetSettings
    {
        bool proxyEnable = false;
        QString proxyServer;
    };
    using Reader = std::function<InternetSettings()>;

    explicit WindowsProxySource(Reader readSettings) : readSettings_(std::move(readSettings)) {}

    ProxyConfig read() const override { return fromInternetSettings(readSettings_()); }

    static ProxyConfig fromInternetSettings(const InternetSettings &settings);
    // One "host:port" text: the host before the first ':', the port the
    // decimal number that begins the text after it (0 when none).
    static ProxyConfig fromHostPort(const QString &hostPort);

private:
    Reader readSettings_;
};
