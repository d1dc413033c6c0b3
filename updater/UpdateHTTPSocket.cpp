// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateHTTPSocket.h"

#include "UpdateChecker.h"

UpdateHTTPSocket::UpdateHTTPSocket(UpdateChecker &checker, QObject *parent)
    : HttpSocket(parent), checker_(checker)
{
    connect(this, &HttpSocket::pageReceived, this, &UpdateHTTPSocket::Event_PageReceived);
    connect(this, &HttpSocket::error, this, &UpdateHTTPSocket::Event_Error);
}

void UpdateHTTPSocket::Event_Error(int)
{
    // A transfer the socket ended itself (past its deadline or its header
    // bounds, or a proxy that cannot be used) is a feed that cannot be read,
    // like one past the size bound: a user-asked check says so. Any other
    // failure of the transfer is reported as such, which the user is not told.
    if (endedByBounds())
        checker_.GotXML(QByteArray());
    else
        checker_.transferFailed();
}

void UpdateHTTPSocket::Event_PageReceived(const QUrl &, int, const HttpSocket::Headers &,
                                          const QByteArray &body)
{
    // A feed too large to be a feed is not read at all: as a body that does not parse.
    checker_.GotXML(bodyTruncated() ? QByteArray() : body);
}
