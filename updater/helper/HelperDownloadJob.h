// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/InstallerDownload.h"
#include "updater/network/HttpSocket.h"
#include "updater/protocol/HelperMessage.h"

#include <QObject>

// The helper's side of a download: InstallerDownload fetches the installer,
// checks its length, MD5 and signature and names it in the temporary folder;
// opening it, and what a failure changes of the stored values, are the timer's.
class HelperDownloadJob : public QObject
{
    Q_OBJECT

public:
    explicit HelperDownloadJob(const HelperDownloadRequest &request, QObject *parent = nullptr);

    void start();

signals:
    // Only progress that grows, as the protocol has it.
    void progress(const HelperProgress &progress);
    void finished(const HelperDownloadResult &result);

private:
    void downloadProgress(qint64 received, qint64 total);
    void downloadFailed(InstallerDownload::Failure failure, int code);

    HttpSocket socket_;
    InstallerDownload download_;
    qint64 lastReceived_ = -1;
};
