// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateHTTPSocket.h"

#include "UpdaterEngine.h"

UpdateHTTPSocket::UpdateHTTPSocket(QObject *parent) : HttpSocket(parent)
{
    connect(this, &HttpSocket::pageReceived, this, &UpdateHTTPSocket::Event_PageReceived);
}

void UpdateHTTPSocket::Event_PageReceived(const QUrl &, int, const HttpSocket::Headers &,
                                          const QByteArray &body)
{
    // A feed too large to be a feed is not read at all: as a body that does not parse.
    UpdaterEngine::GotXML(bodyTruncated() ? QByteArray() : body);
}
