// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>

// Response heads that a transfer must give up on, for the tests of its bounds.
namespace HostileHeads {

// Header lines to send again and again: a head that never ends.
inline QByteArray manyLines()
{
    QByteArray lines;
    for (int i = 0; i < 512; ++i)
        lines += "X-Line: v\r\n";
    return lines;
}

// One line of 1 MiB and 10,000 more fields (about 2 MiB of head, all of it
// sent at once), then a body of five bytes.
inline QByteArray oversized(const QByteArray &body)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(1024 * 1024, 'a') + "\r\n";
    for (int i = 0; i < 10000; ++i)
        head += "X-Field-" + QByteArray::number(i) + ": " + QByteArray(80, 'v') + "\r\n";
    return head + "Content-Length: 5\r\n\r\n" + body;
}

} // namespace HostileHeads
