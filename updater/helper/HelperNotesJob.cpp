// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperNotesJob.h"

#include "updater/ProxyDiscovery.h"
#include "updater/ReleaseNotesPage.h"
#include "updater/UpdateSigningKey.h"
#include "updater/protocol/HelperMessageWriter.h"

#include <QTimer>

HelperNotesJob::HelperNotesJob(HelperNotesRequest request, QObject *parent)
    : QObject(parent), request_(std::move(request))
{
    // More than this is not release notes: the page is rebuilt from what
    // came before the bound, as the view showed it.
    socket_.setMaximumBodySize(ReleaseNotesPage::kMaximumInput);
    connect(&socket_, &HttpSocket::pageReceived, this,
            [this](const QUrl &, int, const HttpSocket::Headers &, const QByteArray &body) {
                pageReceived(body);
            });
    connect(&socket_, &HttpSocket::error, this,
            [this](int) { fail(HelperNotesResult::Failure::Transfer); });
}

void HelperNotesJob::start()
{
    // As the view read it: the white space around an address is no part of it.
    const QUrl address(request_.address.trimmed());
    if (!HttpSocket::isWebAddress(address)) {
        // Told from the event loop, like any answer.
        QTimer::singleShot(0, this, [this] { fail(HelperNotesResult::Failure::Transfer); });
        return;
    }
    ReleaseNotesPage::prepareParser();
    UpdaterEngine::SetSocketProxy(socket_);
    socket_.get(address);
}

void HelperNotesJob::pageReceived(const QByteArray &body)
{
    // A page cut off at the bound is not the page the feed vouches for,
    // whatever its first bytes hash to.
    if (UpdateSigningKey::current().isRequired() &&
        (socket_.bodyTruncated() || !ReleaseNotesPage::matchesDigest(body, request_.digest))) {
        fail(HelperNotesResult::Failure::Unverified);
        return;
    }
    HelperNotesResult result;
    result.outcome = HelperNotesResult::Outcome::Page;
    result.failure = HelperNotesResult::Failure::NoFailure;
    result.page = ReleaseNotesPage::fromBody(body, QUrl(request_.address.trimmed())).html();
    if (HelperMessageWriter::encode(result).isEmpty()) {
        fail(HelperNotesResult::Failure::TooLarge);
        return;
    }
    emit finished(result);
}

void HelperNotesJob::fail(HelperNotesResult::Failure failure)
{
    emit finished({HelperNotesResult::Outcome::Failed, failure, {}});
}
