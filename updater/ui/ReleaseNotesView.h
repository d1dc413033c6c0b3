// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/LocalizedText.h"

#include "updater/protocol/HelperMessage.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

class UpdateHelperJob;

// Shows a release-notes page fetched over HTTP, rebuilt by ReleaseNotesPage:
// it runs no scripts and loads nothing the page refers to (no images, style
// sheets or local files); a clicked web link opens in the user's browser.
class ReleaseNotesView : public QTextBrowser
{
    Q_OBJECT

public:
    // More than this is not release notes: without a signing key the page is
    // shown cut off there; with one it is never shown.
    static constexpr qint64 kMaximumPageSize = 1024 * 1024;

    // Shown instead of a page whose bytes do not match the digest the feed
    // gave, or that was cut off at kMaximumPageSize.
    static constexpr LocalizedText kNotesNotVerified = TAVIMO_LOCALIZED_TEXT(
        "ReleaseNotesView", "The release notes could not be verified.", "kNotesNotVerified");

    explicit ReleaseNotesView(QWidget *parent = nullptr);
    ~ReleaseNotesView() override;

    // Shows the page at `address` (white space around it passed over), as
    // the update helper fetched it through the system's proxy settings and
    // rebuilt it, once control is back in the event loop. An empty address,
    // one that is not http or https, or a helper that fails, leaves the view
    // empty. With a signing key built in (UpdateSigningKey, the helper's),
    // the page is shown only when it came whole, within kMaximumPageSize, and
    // its SHA-256 is `digest` (64 lower-case hexadecimal digits, as the signed
    // feed gives it); otherwise the view says that it could not be verified.
    void LoadURL(const QString &address, const QString &digest = QString());
    QUrl pageURL() const { return page_; }

    // Stops a fetch under way: its helper is ended.
    void stop();

    // The real address of the link under the pointer, or empty text; it is
    // also the view's tool tip while the pointer is there.
    QString hoveredAddress() const { return hoveredAddress_; }

signals:
    void pageShown();

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void fetch();
    void showNotes(const HelperNotesResult &result);
    void openLink(const QUrl &link);
    void showAddress(const QUrl &link);

    // The helper's job for the page asked for last; a page asked for
    // before it is given up, so it is never shown.
    QPointer<UpdateHelperJob> job_;
    QUrl page_;
    QString digest_;
    QString hoveredAddress_;
};
