// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "TransferSocket.h"

#include <windows.h>
#include <winsock2.h>

curl_socket_t TransferSocket::open(int family, int type, int protocol)
{
    // Overlapped, as socket() makes it; not inheritable by processes started later.
    SOCKET socket = ::WSASocketW(family, type, protocol, nullptr, 0,
                                 WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET && ::WSAGetLastError() == WSAEINVAL) {
        // Systems before Windows 7 SP1 do not know the flag.
        socket = ::WSASocketW(family, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED);
        if (socket != INVALID_SOCKET)
            ::SetHandleInformation(reinterpret_cast<HANDLE>(socket), HANDLE_FLAG_INHERIT, 0);
    }
    return socket;
}

void TransferSocket::close(curl_socket_t socket)
{
    ::shutdown(socket, SD_BOTH);
    ::closesocket(socket);
}
