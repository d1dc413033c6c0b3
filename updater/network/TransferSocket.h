// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <curl/curl.h>

// The socket of one of curl's connections, opened and closed by the program
// (TransferSocket_{unix,win}.cpp). No process the program starts (the
// installer, a browser for a clicked link) inherits it, and it is shut down
// before it is closed: a connection the program lets go of ends there and
// then, and the server reads its end.
class TransferSocket
{
public:
    // A socket as socket() makes it, not inherited by child processes;
    // CURL_SOCKET_BAD when the system refuses.
    static curl_socket_t open(int family, int type, int protocol);
    // Shuts the connection down both ways and closes the socket.
    static void close(curl_socket_t socket);
};
