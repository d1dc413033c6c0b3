// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "UpdateOffer.h"

#include <QString>

#include <optional>
#include <variant>

// The messages between the timer and its update helper (tavimo-update), as
// values: the timer's requests, one per job, and the helper's answers, the
// progress of a download and each job's result. HelperMessageWriter writes
// them, one line of JSON each, and HelperMessageReader reads them back;
// ARCHITECTURE.md ("The update helper's protocol") gives the lines.

// A check of the feed: what the choice of an item needs of the timer's state.
struct HelperCheckRequest
{
    bool manual = false;               // asked for by the user
    QString feed;                      // the feed's address
    QString runningVersion;            // the running program's version
    QString lastUpdateVersion;         // the stored version last offered
    qint64 feedSigningTime = 0;        // the stored newest signing time accepted
    QString feedSignature;             // the stored signature of the feed accepted then
    bool currentVersionListed = false; // the answer of the feed read before
    QString language;                  // the release notes' language

    friend bool operator==(const HelperCheckRequest &, const HelperCheckRequest &) = default;
};

// The release notes of an offer, to be fetched, checked and rebuilt.
struct HelperNotesRequest
{
    QString address;
    QString digest; // their SHA-256 as the signed feed gives it

    friend bool operator==(const HelperNotesRequest &, const HelperNotesRequest &) = default;
};

// The download of an offer's installer.
struct HelperDownloadRequest
{
    QString version;
    QString url;       // the installer's address
    qint32 length = 0; // its size in bytes
    QString checksum;  // its MD5
    QString signature; // its Ed25519 signature

    friend bool operator==(const HelperDownloadRequest &, const HelperDownloadRequest &) = default;
};

// How far a download has come: sent each time more of the body arrived.
struct HelperProgress
{
    qint64 received = 0;
    qint64 total = -1; // -1 while the server has not said

    friend bool operator==(const HelperProgress &, const HelperProgress &) = default;
};

// What a check found, and what the timer stores of it.
struct HelperCheckResult
{
    enum class Outcome {
        Found,  // an update to offer: `offer`
        None,   // the feed was read and offers nothing
        Failed, // no feed was read: `failure`
    };
    enum class Failure {
        NoFailure,
        NoConnection,   // the feed's host did not resolve
        UnreadableFeed, // not a feed, past a bound, or not vouched for by the signing key
        Transfer,       // the transfer failed otherwise
    };

    Outcome outcome = Outcome::None;
    Failure failure = Failure::NoFailure;
    UpdateOffer offer; // only with Found
    // Whether the feed lists the running version (the request's answer when
    // no feed was read and nothing says otherwise).
    bool currentVersionListed = false;
    // The stored values to write, where the check changed them.
    std::optional<QString> storeLastUpdateVersion;
    // The signing time and the signature of the feed accepted, stored
    // together (PreferencesStore::saveNewest): both or neither.
    std::optional<qint64> storeFeedSigningTime;
    std::optional<QString> storeFeedSignature;

    friend bool operator==(const HelperCheckResult &, const HelperCheckResult &) = default;
};

// The release notes, rebuilt, or why there are none.
struct HelperNotesResult
{
    enum class Outcome {
        Page,   // `page` holds the rebuilt page
        Failed, // `failure`
    };
    enum class Failure {
        NoFailure,
        Unverified, // the page is not the one the digest names
        Transfer,   // no page came (not a web address, the transfer failed)
        TooLarge,   // the rebuilt page passes the protocol's bound
    };

    Outcome outcome = Outcome::Failed;
    Failure failure = Failure::Transfer;
    QString page; // HTML that ReleaseNotesPage wrote

    friend bool operator==(const HelperNotesResult &, const HelperNotesResult &) = default;
};

// The installer, checked and named in the temporary folder, or why not.
struct HelperDownloadResult
{
    enum class Outcome {
        Written, // `path` names the installer
        Failed,  // `failure`, with `code`
    };
    // InstallerDownload's failures but the launch, which is the timer's.
    enum class Failure {
        NoFailure,
        Network,   // the transfer failed; `code` is the socket's error
        Length,    // more or fewer bytes than the offer says
        Checksum,  // no MD5 given, or another one
        Signature, // with a signing key: no signature given, or one that does not hold
        Write,     // the file could not be written or named
    };

    Outcome outcome = Outcome::Failed;
    Failure failure = Failure::Network;
    QString path;
    int code = 0;

    friend bool operator==(const HelperDownloadResult &, const HelperDownloadResult &) = default;
};

// One message of either side; the index is its HelperMessageType.
using HelperMessage =
    std::variant<HelperCheckRequest, HelperNotesRequest, HelperDownloadRequest, HelperProgress,
                 HelperCheckResult, HelperNotesResult, HelperDownloadResult>;

enum class HelperMessageType {
    Check,
    Notes,
    Download,
    Progress,
    CheckResult,
    NotesResult,
    DownloadResult,
};

namespace HelperProtocol {

// The version every message carries under kVersionKey.
inline constexpr int kVersion = 1;
inline constexpr char kVersionKey[] = "tavimo-update";

// Bounds. A line's bound counts its bytes with the line feed; text bounds
// count UTF-16 units.
inline constexpr qsizetype kMaximumLine = 64 * 1024; // every message but a notes result
// The rebuilt page in UTF-8: the release notes' own bound (ReleaseNotesView).
inline constexpr qsizetype kMaximumPageBytes = 1024 * 1024;
// Any page within its bound fits, escaped as JSON escapes it (at most six
// bytes for one: \u0001).
inline constexpr qsizetype kMaximumNotesResultLine = 6 * kMaximumPageBytes + kMaximumLine;
inline constexpr qsizetype kMaximumAddress = 4096; // feed, notes, installer
inline constexpr qsizetype kMaximumPath = 4096;    // the installer's file
inline constexpr qsizetype kMaximumVersion = 64;   // as the feed reader's bound
inline constexpr qsizetype kMaximumLanguage = 64;
inline constexpr qsizetype kMaximumDigest = 128; // SHA-256 and MD5, as the feed writes them
inline constexpr qsizetype kMaximumSignature = 256;
// Whole numbers travel as JSON numbers: exact up to 2^53.
inline constexpr qint64 kMaximumNumber = (qint64(1) << 53) - 1;

// The longest a small message can be once escaped, its keys and values at
// their bounds (a check result with its offer and the feed's signature to
// store is the largest), within its line.
static_assert(6 * (2 * kMaximumAddress + 3 * kMaximumVersion + 2 * kMaximumDigest +
                   2 * kMaximumSignature) +
                      1024 <=
                  kMaximumLine,
              "a small message at its bounds must fit its line");

HelperMessageType typeOf(const HelperMessage &message);
// The bound of a line that holds a message of `type`.
qsizetype maximumLine(HelperMessageType type);
// The name of `type` on the wire ("check", "checkResult", ...).
QString typeName(HelperMessageType type);

// Whether `message` keeps to the protocol's bounds and rules: texts within
// their bounds, with no NUL (a path with one would name another file to C)
// and no unpaired surrogate; numbers in their ranges; an outcome's failure
// only with the outcome that has one. The writer writes and the reader reads
// only such messages.
bool isValid(const HelperMessage &message);

} // namespace HelperProtocol
