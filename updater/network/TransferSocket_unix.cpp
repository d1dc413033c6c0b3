// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "TransferSocket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

curl_socket_t TransferSocket::open(int family, int type, int protocol)
{
#ifdef SOCK_CLOEXEC
    // Close-on-exec from the start: no process started in between inherits it.
    return ::socket(family, type | SOCK_CLOEXEC, protocol);
#else
    // The Mac has no SOCK_CLOEXEC.
    const int socket = ::socket(family, type, protocol);
    if (socket >= 0)
        ::fcntl(socket, F_SETFD, FD_CLOEXEC);
    return socket;
#endif
}

void TransferSocket::close(curl_socket_t socket)
{
    // Shut down first: that ends the connection even where another
    // descriptor of the socket still exists; close alone would not.
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
}
