// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FeedSignature.h"

#include "Ed25519Verifier.h"

namespace {

// The base64 of 64 bytes: 86 characters and "==".
constexpr qsizetype kSignatureText = 88;
// Up to the year 33658: more digits are no time this program writes.
constexpr qsizetype kMaximumTimeDigits = 12;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<FeedSignature> FeedSignature::find(QByteArrayView feed)
{
    // Read from the end, so its cost does not depend on the feed's content.
    QByteArrayView rest = feed;
    if (rest.endsWith('\n'))
        rest.chop(1);
    if (!rest.endsWith(" -->"))
        return std::nullopt;
    rest.chop(4);
    if (rest.size() < kSignatureText)
        return std::nullopt;
    const QByteArrayView encoded = rest.last(kSignatureText);
    rest.chop(kSignatureText);
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toByteArray(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Only the one encoding of the 64 bytes: no other spelling of the same
    // signature is taken for it.
    if (!decoded || decoded.decoded.size() != Ed25519Verifier::kSignatureSize ||
        decoded.decoded.toBase64() != encoded)
        return std::nullopt;
    if (!rest.endsWith(kSignatureField))
        return std::nullopt;
    rest.chop(qsizetype(sizeof kSignatureField) - 1);
    const qsizetype signedLength = rest.size();

    qsizetype digits = 0;
    while (digits < rest.size() && isDigit(rest.at(rest.size() - 1 - digits)))
        ++digits;
    if (digits == 0 || digits > kMaximumTimeDigits)
        return std::nullopt;
    const QByteArrayView time = rest.last(digits);
    if (time.size() > 1 && time.front() == '0')
        return std::nullopt;
    rest.chop(digits);
    if (!rest.endsWith(kOpening))
        return std::nullopt;

    FeedSignature signature;
    signature.time_ = time.toLongLong();
    signature.signedLength_ = signedLength;
    signature.signature_ = *decoded;
    return signature;
}

bool FeedSignature::holds(QByteArrayView feed, QByteArrayView publicKey) const
{
    if (signedLength_ > feed.size())
        return false;
    Ed25519Verifier verifier(publicKey, signature_);
    verifier.update(feed.first(signedLength_));
    return verifier.verify();
}
