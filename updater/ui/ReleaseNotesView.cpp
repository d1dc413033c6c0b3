// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ReleaseNotesView.h"

#include "UpdaterEngine.h"
#include "platform/desktop/UrlOpener.h"
#include "updater/ReleaseNotesPage.h"
#include "updater/UpdateSigningKey.h"
#include "updater/network/HttpSocket.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QThreadPool>
#include <QToolTip>

ReleaseNotesView::ReleaseNotesView(QWidget *parent)
    : QTextBrowser(parent), socket_(new HttpSocket(this))
{
    // Links are ours to open: never in the view itself, never by Qt directly.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    ReleaseNotesPage::prepareParser();
    socket_->setMaximumBodySize(kMaximumPageSize);
    connect(this, &QTextBrowser::anchorClicked, this, &ReleaseNotesView::openLink);
    // The text of a link may say anything: the pointer over it shows where it goes.
    connect(this, qOverload<const QUrl &>(&QTextBrowser::highlighted), this,
            &ReleaseNotesView::showAddress);
    connect(socket_, &HttpSocket::pageReceived, this,
            [this](const QUrl &, int, const HttpSocket::Headers &, const QByteArray &body) {
                showPage(body);
            });
}

void ReleaseNotesView::LoadURL(const QString &address, const QString &digest)
{
    socket_->close();
    ++generation_;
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
    socket_->close();
    ++generation_;
}

void ReleaseNotesView::fetch()
{
    if (page_.isEmpty() || socket_->isActive())
        return;
    UpdaterEngine::SetSocketProxy(*socket_);
    socket_->get(page_);
}

void ReleaseNotesView::showPage(const QByteArray &body)
{
    // A page cut off at the bound is not the page the feed vouches for,
    // whatever its first bytes hash to.
    if (UpdateSigningKey::current().isRequired() &&
        (socket_->bodyTruncated() || !ReleaseNotesPage::matchesDigest(body, digest_))) {
        // Never the page: one line, and nothing of what was sent.
        setPlainText(kNotesNotVerified.text());
        emit pageShown();
        return;
    }
    // Rebuilt on a worker thread. With its tags written anew the page costs
    // libxml2 time linear in its size, but some 1 MiB pages (of stray "&",
    // of links) still take it a good part of a second, which the window
    // must not stand still for. Qt sees only the page rebuilt from what notes
    // need, under bounds that keep its layout short; never the page as sent.
    const quint64 generation = generation_;
    const QPointer<ReleaseNotesView> view(this);
    QThreadPool::globalInstance()->start([view, body, base = page_, generation] {
        QString html = ReleaseNotesPage::fromBody(body, base).html();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, html = std::move(html), generation] {
                if (view && view->generation_ == generation)
                    view->showRebuilt(html);
            },
            Qt::QueuedConnection);
    });
}

void ReleaseNotesView::showRebuilt(const QString &html)
{
    setHtml(html);
    emit pageShown();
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
