// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The signature a feed carries in its last bytes, an XML comment after the
// root element that readers which do not know it pass over:
//
//   ...</rss>
//   <!-- tavimo-feed-signature time=1797513600 ed25519=BASE64 -->
//
// `time` is when it was signed, in decimal seconds since 1970 (UTC); BASE64 is
// the 88 characters of a 64-byte pure Ed25519 signature (RFC 8032). The
// signed message is every byte of the feed before " ed25519=": the whole feed
// and the comment's opening with the time, so neither can be changed. After
// the signature the feed ends with " -->" and at most one line feed; nothing
// else is read as a signature.
class FeedSignature
{
public:
    static constexpr const char kOpening[] = "<!-- tavimo-feed-signature time=";
    static constexpr const char kSignatureField[] = " ed25519=";

    // The signature at the end of `feed` when it has exactly the form above.
    static std::optional<FeedSignature> find(QByteArrayView feed);

    // Signing time in seconds since 1970.
    qint64 time() const { return time_; }
    // The signature as the feed writes it (base64). Ed25519 signatures are
    // deterministic: one key gives one text for one feed, so it tells the feed.
    QByteArray text() const { return signature_.toBase64(); }
    // The bytes of the feed the signature covers (a prefix of it).
    qsizetype signedLength() const { return signedLength_; }

    // Whether the signature holds for the first signedLength() bytes of
    // `feed` under the 32-byte Ed25519 `publicKey`.
    bool holds(QByteArrayView feed, QByteArrayView publicKey) const;

private:
    qint64 time_ = 0;
    qsizetype signedLength_ = 0;
    QByteArray signature_;
};
