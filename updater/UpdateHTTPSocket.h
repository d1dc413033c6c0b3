// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/network/HttpSocket.h"

class UpdateChecker;

// The socket of a feed check: hands every page it receives to its checker,
// and a transfer that its own bounds ended as a feed that cannot be read.
class UpdateHTTPSocket : public HttpSocket
{
    Q_OBJECT

public:
    explicit UpdateHTTPSocket(UpdateChecker &checker, QObject *parent = nullptr);

private:
    void Event_PageReceived(const QUrl &url, int status, const HttpSocket::Headers &headers,
                            const QByteArray &body);
    void Event_Error(int code);

    UpdateChecker &checker_;
};
