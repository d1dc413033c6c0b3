// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ReleaseNotesView.h"

#include "platform/desktop/UrlOpener.h"
#include "updater/network/HttpSocket.h"
#include "updater/protocol/UpdateHelperJob.h"

#include <QCursor>
#include <QToolTip>

ReleaseNotesView::ReleaseNotesView(QWidget *parent) : QTextBrowser(parent)
{
    // Links are ours to open: never in the view itself, never by Qt directly.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &ReleaseNotesView::openLink);
    // The text of a link may say anything: the pointer over it shows where it goes.
    connect(this, qOverload<const QUrl &>(&QTextBrowser::highlighted), this,
            &ReleaseNotesView::showAddress);
}

ReleaseNotesView::~ReleaseNotesView()
{
    stop();
}

void ReleaseNotesView::LoadURL(const QString &address, const QString &digest)
{
    stop();
    clear();
    showAddress(QUrl());
    // Feeds often set the address on a line of its own inside the link's
    // element: the white space around it is no part of it.
    page_ = QUrl(address.trimmed());
    digest_ = digest;
    if (!HttpSocket::isWebAddress(page_)) {
        page_.clear();
        return;
    }
    // Started from the event loop, so whoever asked has finished setting up
    // (and a window discarded before then fetches nothing).
    QMetaObject::invokeMethod(this, &ReleaseNotesView::fetch, Qt::QueuedConnection);
}

void ReleaseNotesView::stop()
{
    if (job_) {
        job_->giveUp();
        job_->deleteLater();
        job_ = nullptr;
    }
}

void ReleaseNotesView::fetch()
{
    if (page_.isEmpty() || job_)
        return;
    // The helper fetches the page, checks its digest with the signing key
    // built into it, and rebuilds it (ReleaseNotesPage) in its sandbox: no
    // byte of the page as sent reaches this process.
    job_ = new UpdateHelperJob(HelperNotesRequest{page_.toString(), digest_}, this);
    connect(job_, &UpdateHelperJob::notesFinished, this, &ReleaseNotesView::showNotes);
    // A helper that fails leaves the view empty, as a page that never came.
    connect(job_, &UpdateHelperJob::failed, this, &ReleaseNotesView::stop);
    job_->start();
}

void ReleaseNotesView::showNotes(const HelperNotesResult &result)
{
    stop();
    if (result.outcome == HelperNotesResult::Outcome::Page) {
        // Qt sees only the page rebuilt from what notes need, under bounds
        // that keep its layout short; never the page as sent.
        setHtml(result.page);
        emit pageShown();
    } else if (result.failure == HelperNotesResult::Failure::Unverified) {
        // Never the page: one line, and nothing of what was sent.
        setPlainText(kNotesNotVerified.text());
        emit pageShown();
    }
}

QVariant ReleaseNotesView::loadResource(int, const QUrl &)
{
    // An empty but valid answer: given an invalid one, QTextDocument reads the
    // file itself (a local path, file:///dev/zero).
    return QVariant(QByteArray());
}

void ReleaseNotesView::showAddress(const QUrl &link)
{
    const QUrl target = link.isEmpty() ? QUrl() : page_.resolved(link);
    // Encoded: a host in another script shows as its xn-- form, and no
    // character of the address can reorder what is shown.
    hoveredAddress_ = target.isEmpty() ? QString() : target.toString(QUrl::FullyEncoded);
    viewport()->setToolTip(hoveredAddress_);
    if (hoveredAddress_.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(QCursor::pos(), hoveredAddress_, viewport());
}

void ReleaseNotesView::openLink(const QUrl &link)
{
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = page_.resolved(link);
    // Only web addresses: a page must not make the system open a local file,
    // nor a mail client that attaches one (mailto:?attach=).
    if (HttpSocket::isWebAddress(target))
        UrlOpener::current().open(target);
}
