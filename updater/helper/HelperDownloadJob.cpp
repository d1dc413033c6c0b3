// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperDownloadJob.h"

namespace {

// Only the version, URL, length, checksum and signature are carried over; every other field of the
// offer keeps its default.
UpdateOffer offerOf(const HelperDownloadRequest &request)
{
    UpdateOffer offer;
    offer.version = request.version;
    offer.url = request.url;
    offer.length = request.length;
    offer.checksum = request.checksum;
    offer.signature = request.signature;
    return offer;
}

} // namespace

// socket_ is declared before download_, so it is constructed by the time download_ takes it.
// WriteOnly has the installer written and checked, never launched.
HelperDownloadJob::HelperDownloadJob(const HelperDownloadRequest &request, QObject *parent)
    : QObject(parent),
      download_(offerOf(request), socket_, nullptr, InstallerDownload::Mode::WriteOnly)
{
    connect(&download_, &InstallerDownload::progress, this, &HelperDownloadJob::downloadProgress);
    connect(&download_, &InstallerDownload::failed, this, &HelperDownloadJob::downloadFailed);
    connect(&download_, &InstallerDownload::written, this, [this](const QString &path) {
        emit finished({HelperDownloadResult::Outcome::Written,
                       HelperDownloadResult::Failure::NoFailure, path, 0});
    });
}

void HelperDownloadJob::start()
{
    download_.start();
}

void HelperDownloadJob::downloadProgress(qint64 received, qint64 total)
{
    // The socket holds no more than the length and one byte; a piece that
    // brought nothing new is not news.
    if (received <= lastReceived_ || received > qint64(download_.offer().length) + 1)
        return;
    lastReceived_ = received;
    // Any negative total is sent as -1.
    emit progress({received, total < 0 ? -1 : total});
}

void HelperDownloadJob::downloadFailed(InstallerDownload::Failure failure, int code)
{
    using Failure = HelperDownloadResult::Failure;
    // Write is the fallback for any value the switch does not name.
    Failure answer = Failure::Write;
    switch (failure) {
    case InstallerDownload::Failure::Network:
        answer = Failure::Network;
        break;
    case InstallerDownload::Failure::Length:
        answer = Failure::Length;
        break;
    case InstallerDownload::Failure::Checksum:
        answer = Failure::Checksum;
        break;
    case InstallerDownload::Failure::Signature:
        answer = Failure::Signature;
        break;
    case InstallerDownload::Failure::Write:
    case InstallerDownload::Failure::Launch: // never in a download that only writes
        answer = Failure::Write;
        break;
    }
    // The code is passed on only for a network failure; every other failure sends 0.
    emit finished(
        {HelperDownloadResult::Outcome::Failed, answer, {}, answer == Failure::Network ? code : 0});
}
