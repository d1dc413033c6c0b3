// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperMessageReader.h"

#include "HelperMessageNames.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

using namespace HelperMessageNames;
using Error = HelperMessageReader::Error;

// The fields of one JSON object, read by their expected type. Any key but
// the ones named, a missing field or one of another type spoils the whole:
// ok() then says so, and what was read is to be dropped.
class Fields
{
public:
    // Only the set of keys is checked here. Any key outside `keys` and `envelope` clears ok_,
    // while missing keys are caught later by the reading methods. Nested objects pass no envelope,
    // so a "type" key inside them spoils the read.
    Fields(const QJsonObject &object, std::initializer_list<const char *> keys,
           std::initializer_list<const char *> envelope = {})
        : object_(object)
    {
        for (auto key = object.begin(); key != object.end(); ++key) {
            const auto named = [&key](const char *name) {
                return key.key() == QLatin1StringView(name);
            };
            if (std::none_of(keys.begin(), keys.end(), named) &&
                std::none_of(envelope.begin(), envelope.end(), named))
                ok_ = false;
        }
    }

    bool ok() const { return ok_; }
    bool has(const char *key) const { return object_.contains(QLatin1StringView(key)); }

    // A missing key gives an undefined value, which is not a string, so a missing text fails the
    // read just as a wrong type does; it then returns an empty string.
    QString text(const char *key)
    {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        // ok_ never comes back once false. Later reads still run and return placeholder values, so
        // readers need no branches, and the caller drops the result.
        ok_ = ok_ && value.isString();
        return value.toString();
    }

    bool boolean(const char *key)
    {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        ok_ = ok_ && value.isBool();
        return value.toBool();
    }

    // A whole number from `lowest` to `highest`; the canonical form already
    // holds it to digits and a sign.
    qint64 number(const char *key, qint64 lowest, qint64 highest)
    {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        // A value that is no number falls back to NaN, which the finiteness test refuses.
        const double number = value.toDouble(std::numeric_limits<double>::quiet_NaN());
        // For example, 1.5 fails the truncation test, 9007199254740992 (2^53) passes
        // kMaximumNumber, and -1 is refused where lowest is 0.
        if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number ||
            number < double(lowest) || number > double(highest)) {
            ok_ = false;
            return 0;
        }
        // The value is whole and within a qint64 range here, so the conversion is exact.
        return qint64(number);
    }

    // A missing or non-object value gives an empty object. Any required field read from that
    // object then fails too.
    QJsonObject object(const char *key)
    {
        const QJsonValue value = object_.value(QLatin1StringView(key));
        ok_ = ok_ && value.isObject();
        return value.toObject();
    }

    // Folds in whether another object's fields were read well.
    void also(bool ok) { ok_ = ok_ && ok; }
    void fail() { ok_ = false; }

    // Reads the name as text, so a non-string value fails the same way. An unknown name fails and
    // returns Enum(0) as a placeholder.
    template <typename Enum, std::size_t N>
    Enum choice(const char *key, const std::array<const char *, N> &names)
    {
        // valueOf turns down an empty name, so no text on the wire selects NoFailure, the first
        // and unnamed failure.
        const std::optional<Enum> value = valueOf<Enum>(text(key), names);
        ok_ = ok_ && value.has_value();
        return value.value_or(Enum(0));
    }

private:
    const QJsonObject object_;
    bool ok_ = true;
};

// The two keys every message carries at the top level, allowed next to each type's own fields.
const std::initializer_list<const char *> kEnvelope = {HelperProtocol::kVersionKey, "type"};

HelperMessage checkRequest(Fields &fields)
{
    HelperCheckRequest check;
    // Every field of a request is required, and a missing one fails the whole message.
    check.manual = fields.boolean("manual");
    check.feed = fields.text("feed");
    check.runningVersion = fields.text("runningVersion");
    check.lastUpdateVersion = fields.text("lastUpdateVersion");
    check.feedSigningTime = fields.number("feedSigningTime", 0, HelperProtocol::kMaximumNumber);
    check.feedSignature = fields.text("feedSignature");
    check.currentVersionListed = fields.boolean("currentVersionListed");
    check.language = fields.text("language");
    return check;
}

HelperMessage notesRequest(Fields &fields)
{
    HelperNotesRequest notes;
    notes.address = fields.text("address");
    notes.digest = fields.text("digest");
    return notes;
}

HelperMessage downloadRequest(Fields &fields)
{
    HelperDownloadRequest download;
    download.version = fields.text("version");
    download.url = fields.text("url");
    // Reading within the qint32 range makes the cast back to qint32 exact.
    download.length = qint32(fields.number("length", std::numeric_limits<qint32>::min(),
                                           std::numeric_limits<qint32>::max()));
    download.checksum = fields.text("checksum");
    download.signature = fields.text("signature");
    return download;
}

HelperMessage progress(Fields &fields)
{
    HelperProgress progress;
    progress.received = fields.number("received", 0, HelperProtocol::kMaximumNumber);
    progress.total = fields.number("total", -1, HelperProtocol::kMaximumNumber);
    return progress;
}

// The offer gets its own Fields with no envelope, so only the seven offer keys may appear in it.
// Its success is folded into the outer object's.
UpdateOffer offer(const QJsonObject &object, Fields &outer)
{
    Fields fields(object,
                  {"version", "notes", "notesDigest", "url", "length", "checksum", "signature"});
    UpdateOffer offer;
    offer.version = fields.text("version");
    offer.notes = fields.text("notes");
    offer.notesDigest = fields.text("notesDigest");
    offer.url = fields.text("url");
    offer.length = qint32(fields.number("length", std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max()));
    offer.checksum = fields.text("checksum");
    offer.signature = fields.text("signature");
    outer.also(fields.ok());
    return offer;
}

HelperMessage checkResult(Fields &fields)
{
    using Outcome = HelperCheckResult::Outcome;
    HelperCheckResult result;
    // The outcome is read first because it decides which other keys may appear.
    result.outcome = fields.choice<Outcome>("outcome", kCheckOutcomes);
    // The failure is read only with Failed; any other outcome must not carry the key, and the
    // failure stays NoFailure.
    if (result.outcome == Outcome::Failed)
        result.failure = fields.choice<HelperCheckResult::Failure>("failure", kCheckFailures);
    else if (fields.has("failure"))
        fields.fail();
    // Only Found may carry an offer. For other outcomes the offer stays default-built, as isValid
    // later requires.
    if (result.outcome == Outcome::Found)
        result.offer = offer(fields.object("offer"), fields);
    else if (fields.has("offer"))
        fields.fail();
    result.currentVersionListed = fields.boolean("currentVersionListed");
    // "store" must be present as an object, but each of its keys is optional. With "store":{} all
    // three stored values stay empty.
    Fields store(fields.object("store"), {"lastUpdateVersion", "feedSigningTime", "feedSignature"});
    // Checking has() before reading keeps an absent key from failing the read. It becomes an empty
    // optional instead.
    if (store.has("lastUpdateVersion"))
        result.storeLastUpdateVersion = store.text("lastUpdateVersion");
    if (store.has("feedSigningTime"))
        result.storeFeedSigningTime =
            store.number("feedSigningTime", 0, HelperProtocol::kMaximumNumber);
    if (store.has("feedSignature"))
        result.storeFeedSignature = store.text("feedSignature");
    // Whether the time and the signature come together is not checked here; isValid refuses a
    // message with only one of them.
    fields.also(store.ok());
    return result;
}

HelperMessage notesResult(Fields &fields)
{
    using Outcome = HelperNotesResult::Outcome;
    HelperNotesResult result;
    result.outcome = fields.choice<Outcome>("outcome", kNotesOutcomes);
    if (result.outcome == Outcome::Page) {
        // Set here because the default failure is Transfer; with Page the "failure" key must be
        // absent.
        result.failure = HelperNotesResult::Failure::NoFailure;
        result.page = fields.text("page");
        if (fields.has("failure"))
            fields.fail();
    } else {
        // A failed result needs a failure name and must not carry a page.
        result.failure = fields.choice<HelperNotesResult::Failure>("failure", kNotesFailures);
        if (fields.has("page"))
            fields.fail();
    }
    return result;
}

HelperMessage downloadResult(Fields &fields)
{
    using Outcome = HelperDownloadResult::Outcome;
    HelperDownloadResult result;
    result.outcome = fields.choice<Outcome>("outcome", kDownloadOutcomes);
    if (result.outcome == Outcome::Written) {
        // The code stays 0 with Written, and the "failure" and "code" keys are forbidden.
        result.failure = HelperDownloadResult::Failure::NoFailure;
        result.path = fields.text("path");
        if (fields.has("failure") || fields.has("code"))
            fields.fail();
    } else {
        result.failure = fields.choice<HelperDownloadResult::Failure>("failure", kDownloadFailures);
        // With Failed the code is required, anywhere in the qint32 range, and the path must be
        // absent.
        result.code = int(fields.number("code", std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max()));
        if (fields.has("path"))
            fields.fail();
    }
    return result;
}

} // namespace

HelperMessageReader::HelperMessageReader(QList<HelperMessageType> types) : types_(std::move(types))
{
    // The line bound is the largest among the expected types. A reader that also expects a notes
    // result allows that long line for every message.
    for (const HelperMessageType type : types_)
        maximumLine_ = std::max(maximumLine_, HelperProtocol::maximumLine(type));
}

QList<HelperMessage> HelperMessageReader::take(QByteArrayView bytes)
{
    QList<HelperMessage> messages;
    // Each pass takes at most one line. Nothing more is read after an error, including in later
    // calls.
    while (!hasFailed() && !bytes.isEmpty()) {
        const qsizetype end = bytes.indexOf('\n');
        // The piece is the bytes up to the line feed, without it, or all the remaining bytes when
        // no line feed has come.
        const qsizetype piece = end < 0 ? bytes.size() : end;
        // Refused once it cannot fit, its line feed included, whatever follows.
        if (partial_.size() + piece + 1 > maximumLine_) {
            error_ = Error::LineTooLong;
            partial_.clear();
            break;
        }
        partial_ += bytes.first(piece);
        // With no line feed yet, the piece stays in partial_ and is completed by the next take.
        if (end < 0)
            break;
        bytes = bytes.sliced(end + 1);
        // Exchanging leaves partial_ empty, ready for the next line.
        const QByteArray line = std::exchange(partial_, QByteArray());
        std::variant<HelperMessage, Error> decoded = decode(line);
        // The messages decoded earlier in this call are still returned, and the error stays in
        // error_.
        if (const Error *error = std::get_if<Error>(&decoded)) {
            error_ = *error;
            break;
        }
        HelperMessage &message = std::get<HelperMessage>(decoded);
        const HelperMessageType type = HelperProtocol::typeOf(message);
        // A well-formed message of a type this side does not expect is refused, such as a request
        // arriving where only results are read.
        if (!types_.contains(type)) {
            error_ = Error::Unexpected;
            break;
        }
        messages.append(std::move(message));
    }
    return messages;
}

void HelperMessageReader::finish()
{
    // At the end of the input, bytes held without a line feed mean the last line was cut off. An
    // earlier error is kept rather than replaced.
    if (!hasFailed() && !partial_.isEmpty())
        error_ = Error::Truncated;
    partial_.clear();
}

std::variant<HelperMessage, HelperMessageReader::Error>
HelperMessageReader::decode(QByteArrayView line)
{
    // The copy keeps the exact bytes, so the re-serialized form can be compared with them below.
    const QByteArray bytes = line.toByteArray();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // Anything but a single JSON object, such as an array or a bare number, is malformed.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return Error::Malformed;
    const QJsonObject object = document.object();
    // The version first: another version may have another form.
    const QJsonValue version = object.value(QLatin1StringView(HelperProtocol::kVersionKey));
    // A missing version key, or one given as text, is not a number and reports WrongVersion.
    if (!version.isDouble() || version.toDouble() != HelperProtocol::kVersion)
        return Error::WrongVersion;
    // Only the writer's form: no white space, no key twice, keys in order,
    // numbers in digits, characters escaped only where they must be.
    if (QJsonDocument(object).toJson(QJsonDocument::Compact) != bytes)
        return Error::Malformed;
    // A missing or non-string "type" converts to an empty string, which valueOf refuses, so it
    // reports UnknownType.
    const std::optional<HelperMessageType> type =
        valueOf<HelperMessageType>(object.value(u"type").toString(), kTypes);
    if (!type)
        return Error::UnknownType;

    // Each type's fields; the names it may carry besides the envelope.
    const auto read = [&object](std::initializer_list<const char *> keys,
                                HelperMessage (*reader)(Fields &)) -> std::optional<HelperMessage> {
        // Each type's keys plus the envelope make up the allowed set. If any field fails, the read
        // gives nothing.
        Fields fields(object, keys, kEnvelope);
        HelperMessage message = reader(fields);
        if (!fields.ok())
            return std::nullopt;
        return message;
    };
    std::optional<HelperMessage> message;
    switch (*type) {
    case HelperMessageType::Check:
        message = read({"manual", "feed", "runningVersion", "lastUpdateVersion", "feedSigningTime",
                        "feedSignature", "currentVersionListed", "language"},
                       checkRequest);
        break;
    case HelperMessageType::Notes:
        message = read({"address", "digest"}, notesRequest);
        break;
    case HelperMessageType::Download:
        message = read({"version", "url", "length", "checksum", "signature"}, downloadRequest);
        break;
    case HelperMessageType::Progress:
        message = read({"received", "total"}, progress);
        break;
    case HelperMessageType::CheckResult:
        message =
            read({"outcome", "failure", "offer", "currentVersionListed", "store"}, checkResult);
        break;
    case HelperMessageType::NotesResult:
        message = read({"outcome", "page", "failure"}, notesResult);
        break;
    case HelperMessageType::DownloadResult:
        message = read({"outcome", "path", "failure", "code"}, downloadResult);
        break;
    }
    // Both a structural failure and a failed protocol rule (a bound, an outcome's pairing) report
    // BadFields. So only messages that isValid accepts leave the reader.
    if (!message || !HelperProtocol::isValid(*message))
        return Error::BadFields;
    return *std::move(message);
}
