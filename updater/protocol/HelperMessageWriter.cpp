// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperMessageWriter.h"

#include "HelperMessageNames.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace HelperMessageNames;

// The keys come out of QJsonObject sorted by name whatever the order of these inserts, so this
// order does not shape the line.
void fill(QJsonObject &object, const HelperCheckRequest &check)
{
    object.insert(u"manual", check.manual);
    object.insert(u"feed", check.feed);
    object.insert(u"runningVersion", check.runningVersion);
    object.insert(u"lastUpdateVersion", check.lastUpdateVersion);
    object.insert(u"feedSigningTime", check.feedSigningTime);
    object.insert(u"feedSignature", check.feedSignature);
    object.insert(u"currentVersionListed", check.currentVersionListed);
    object.insert(u"language", check.language);
}

void fill(QJsonObject &object, const HelperNotesRequest &notes)
{
    object.insert(u"address", notes.address);
    object.insert(u"digest", notes.digest);
}

void fill(QJsonObject &object, const HelperDownloadRequest &download)
{
    object.insert(u"version", download.version);
    object.insert(u"url", download.url);
    object.insert(u"length", download.length);
    object.insert(u"checksum", download.checksum);
    object.insert(u"signature", download.signature);
}

void fill(QJsonObject &object, const HelperProgress &progress)
{
    object.insert(u"received", progress.received);
    object.insert(u"total", progress.total);
}

// The outcome decides what the line holds: "failure" only with Failed, "offer" only with Found,
// while "currentVersionListed" and "store" are written for every outcome.
void fill(QJsonObject &object, const HelperCheckResult &result)
{
    object.insert(u"outcome", nameOf(result.outcome, kCheckOutcomes));
    if (result.outcome == HelperCheckResult::Outcome::Failed)
        object.insert(u"failure", nameOf(result.failure, kCheckFailures));
    if (result.outcome == HelperCheckResult::Outcome::Found) {
        const UpdateOffer &offer = result.offer;
        object.insert(u"offer", QJsonObject{{QStringLiteral("version"), offer.version},
                                            {QStringLiteral("notes"), offer.notes},
                                            {QStringLiteral("notesDigest"), offer.notesDigest},
                                            {QStringLiteral("url"), offer.url},
                                            {QStringLiteral("length"), offer.length},
                                            {QStringLiteral("checksum"), offer.checksum},
                                            {QStringLiteral("signature"), offer.signature}});
    }
    object.insert(u"currentVersionListed", result.currentVersionListed);
    // "store" is always written, empty when nothing is set; each key in it appears only when its
    // optional holds a value, so an unset value is an absent key and not an empty string.
    QJsonObject store;
    if (result.storeLastUpdateVersion)
        store.insert(u"lastUpdateVersion", *result.storeLastUpdateVersion);
    if (result.storeFeedSigningTime)
        store.insert(u"feedSigningTime", *result.storeFeedSigningTime);
    if (result.storeFeedSignature)
        store.insert(u"feedSignature", *result.storeFeedSignature);
    object.insert(u"store", store);
}

void fill(QJsonObject &object, const HelperNotesResult &result)
{
    object.insert(u"outcome", nameOf(result.outcome, kNotesOutcomes));
    // A Page outcome carries "page"; every other outcome carries "failure" in its place, never
    // both.
    if (result.outcome == HelperNotesResult::Outcome::Page)
        object.insert(u"page", result.page);
    else
        object.insert(u"failure", nameOf(result.failure, kNotesFailures));
}

void fill(QJsonObject &object, const HelperDownloadResult &result)
{
    object.insert(u"outcome", nameOf(result.outcome, kDownloadOutcomes));
    // Written carries the path; any other outcome carries the failure's name and the code
    // together.
    if (result.outcome == HelperDownloadResult::Outcome::Written) {
        object.insert(u"path", result.path);
    } else {
        object.insert(u"failure", nameOf(result.failure, kDownloadFailures));
        object.insert(u"code", result.code);
    }
}

} // namespace

// Builds the object in three steps (version and type, then the message's own fields, then
// serialization) and checks the finished line against the bound of its type.
QByteArray HelperMessageWriter::encode(const HelperMessage &message)
{
    // An invalid message never reaches the JSON; the caller sees an empty line and must treat it
    // as refused.
    if (!HelperProtocol::isValid(message))
        return {};
    const HelperMessageType type = HelperProtocol::typeOf(message);
    QJsonObject object;
    object.insert(QLatin1StringView(HelperProtocol::kVersionKey), HelperProtocol::kVersion);
    object.insert(u"type", HelperProtocol::typeName(type));
    // std::visit calls the fill overload of the held alternative, so each alternative of
    // HelperMessage needs an overload here or this does not compile.
    std::visit([&object](const auto &value) { fill(object, value); }, message);
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line += '\n';
    // The size includes the line feed, so a bound of 100 allows 99 bytes of JSON; a longer line is
    // dropped here rather than sent for the reader to refuse as LineTooLong.
    if (line.size() > HelperProtocol::maximumLine(type))
        return {};
    return line;
}
