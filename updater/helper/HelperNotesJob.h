// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/network/HttpSocket.h"
#include "updater/protocol/HelperMessage.h"

#include <QObject>

// The helper's side of the release notes: fetches the page through the
// system's proxy, checks it against the digest the signed feed gave (with a
// signing key built in), and rebuilds it with ReleaseNotesPage, so that the
// timer's view shows only the rebuilt page.
class HelperNotesJob : public QObject
{
    Q_OBJECT

public:
    explicit HelperNotesJob(HelperNotesRequest request, QObject *parent = nullptr);

    void start();

signals:
    void finished(const HelperNotesResult &result);

private:
    void pageReceived(const QByteArray &body);
    void fail(HelperNotesResult::Failure failure);

    const HelperNotesRequest request_;
    HttpSocket socket_;
};
