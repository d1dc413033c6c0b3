// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "NameResolver.h"

#include <QHostAddress>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/types.h>

QString NameResolver::firstAddress(const QByteArray &name)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *result = nullptr;
    if (getaddrinfo(name.constData(), nullptr, &hints, &result) != 0 || !result)
        return {};
    const QHostAddress address(result->ai_addr);
    freeaddrinfo(result);
    return address.isNull() ? QString() : address.toString();
}
