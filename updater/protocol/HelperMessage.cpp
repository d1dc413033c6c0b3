// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperMessage.h"

#include "HelperMessageNames.h"

namespace {

using namespace HelperProtocol;

// A text the protocol carries: within `bound` UTF-16 units, no NUL, no
// unpaired surrogate.
bool isText(const QString &text, qsizetype bound)
{
    // isValidUtf16 turns down a lone high or low surrogate. The NUL test is separate because a NUL
    // is valid UTF-16.
    return text.size() <= bound && !text.contains(QChar(0)) && text.isValidUtf16();
}

// Bytes of `text` in UTF-8, counted without writing them; it has no
// unpaired surrogate.
qsizetype utf8Size(const QString &text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        // A unit below 0x80 costs 1 byte and below 0x800 costs 2, so "é" (U+00E9) counts 2 and "€"
        // (U+20AC) counts 3. Each half of a surrogate pair counts 2, giving the 4 bytes the pair
        // takes in UTF-8.
        const char16_t unit = c.unicode();
        // A surrogate pair, four bytes, is two units of two.
        bytes += unit < 0x80 ? 1 : (unit < 0x800 || c.isSurrogate()) ? 2 : 3;
    }
    return bytes;
}

bool inRange(qint64 value, qint64 lowest, qint64 highest)
{
    return value >= lowest && value <= highest;
}

bool isValidOffer(const UpdateOffer &offer)
{
    // The notes address shares the address bound, and both digests share the digest bound. The
    // offer's length has no rule here.
    return isText(offer.version, kMaximumVersion) && isText(offer.notes, kMaximumAddress) &&
           isText(offer.notesDigest, kMaximumDigest) && isText(offer.url, kMaximumAddress) &&
           isText(offer.checksum, kMaximumDigest) && isText(offer.signature, kMaximumSignature);
}

bool isValidMessage(const HelperCheckRequest &check)
{
    // The request's two booleans need no check. The signing time must be a JSON-exact whole number
    // from 0 to 2^53 - 1.
    return isText(check.feed, kMaximumAddress) && isText(check.runningVersion, kMaximumVersion) &&
           isText(check.lastUpdateVersion, kMaximumVersion) &&
           inRange(check.feedSigningTime, 0, kMaximumNumber) &&
           isText(check.feedSignature, kMaximumSignature) &&
           isText(check.language, kMaximumLanguage);
}

bool isValidMessage(const HelperNotesRequest &notes)
{
    return isText(notes.address, kMaximumAddress) && isText(notes.digest, kMaximumDigest);
}

bool isValidMessage(const HelperDownloadRequest &download)
{
    return isText(download.version, kMaximumVersion) && isText(download.url, kMaximumAddress) &&
           isText(download.checksum, kMaximumDigest) &&
           isText(download.signature, kMaximumSignature);
}

bool isValidMessage(const HelperProgress &progress)
{
    // A total of -1 is allowed because it stands for "not yet said"; received can never be
    // negative.
    return inRange(progress.received, 0, kMaximumNumber) &&
           inRange(progress.total, -1, kMaximumNumber);
}

bool isValidMessage(const HelperCheckResult &result)
{
    using Outcome = HelperCheckResult::Outcome;
    using Failure = HelperCheckResult::Failure;
    const bool failed = result.outcome == Outcome::Failed;
    // A failure other than NoFailure is allowed exactly when the outcome is Failed. Found or None
    // with a failure set, or Failed with NoFailure, is refused.
    if (failed != (result.failure != Failure::NoFailure))
        return false;
    // Only Found carries an offer, and it must be valid. Any other outcome needs an offer equal to
    // a default-built UpdateOffer.
    if (result.outcome == Outcome::Found ? !isValidOffer(result.offer)
                                         : result.offer != UpdateOffer())
        return false;
    if (result.storeLastUpdateVersion && !isText(*result.storeLastUpdateVersion, kMaximumVersion))
        return false;
    // The signing time and the signature are stored together, so the message is refused when only
    // one of them is present.
    if (result.storeFeedSigningTime.has_value() != result.storeFeedSignature.has_value())
        return false;
    return !result.storeFeedSigningTime ||
           (inRange(*result.storeFeedSigningTime, 0, kMaximumNumber) &&
            isText(*result.storeFeedSignature, kMaximumSignature));
}

bool isValidMessage(const HelperNotesResult &result)
{
    // Using the page's own size as the bound leaves only the NUL and surrogate checks. The page's
    // real bound is its UTF-8 size, and an empty page is allowed.
    if (result.outcome == HelperNotesResult::Outcome::Page)
        return result.failure == HelperNotesResult::Failure::NoFailure &&
               isText(result.page, result.page.size()) &&
               utf8Size(result.page) <= kMaximumPageBytes;
    // A failed notes result must name a failure and carry no page.
    return result.failure != HelperNotesResult::Failure::NoFailure && result.page.isEmpty();
}

bool isValidMessage(const HelperDownloadResult &result)
{
    // A written installer needs a path within the path bound and code 0. A failure leaves the path
    // empty, and its code is not checked.
    if (result.outcome == HelperDownloadResult::Outcome::Written)
        return result.failure == HelperDownloadResult::Failure::NoFailure &&
               !result.path.isEmpty() && isText(result.path, kMaximumPath) && result.code == 0;
    return result.failure != HelperDownloadResult::Failure::NoFailure && result.path.isEmpty();
}

} // namespace

HelperMessageType HelperProtocol::typeOf(const HelperMessage &message)
{
    // This relies on the variant's alternatives and the enum listing the seven messages in the
    // same order.
    return HelperMessageType(message.index());
}

qsizetype HelperProtocol::maximumLine(HelperMessageType type)
{
    // Only a notes result may carry the rebuilt page, so only its line gets the larger bound.
    return type == HelperMessageType::NotesResult ? kMaximumNotesResultLine : kMaximumLine;
}

QString HelperProtocol::typeName(HelperMessageType type)
{
    return HelperMessageNames::nameOf(type, HelperMessageNames::kTypes);
}

bool HelperProtocol::isValid(const HelperMessage &message)
{
    // Picks the isValidMessage overload for whichever alternative the message holds. A new
    // alternative without an overload would not compile.
    return std::visit([](const auto &value) { return isValidMessage(value); }, message);
}
