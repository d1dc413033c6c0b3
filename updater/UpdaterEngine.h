// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/LocalizedText.h"

#include "ParseAppcast.h"

#include <QByteArray>
#include <QString>

#include <functional>

class HttpSocket;
class QObject;
class UpdateChecker;

// The update checker's entries as the program calls them: one program-wide
// UpdateChecker, whose results UpdateReporter shows. Each entry forwards to
// that checker; a test builds checkers of its own where it needs no window.
namespace UpdaterEngine {

// The program's checker, built with its reporter on first use.
UpdateChecker &checker();

inline constexpr LocalizedText kNoInternetConnection = TAVIMO_LOCALIZED_TEXT(
    "UpdaterEngine", "No Internet connection available.", "kNoInternetConnection");
inline constexpr LocalizedText kYouhavethecurrentversion = TAVIMO_LOCALIZED_TEXT(
    "UpdaterEngine", "You have the current version.", "kYouhavethecurrentversion");
inline constexpr LocalizedText kFailedToFindUpdate =
    TAVIMO_LOCALIZED_TEXT("UpdaterEngine", "Failed to find an update.", "kFailedToFindUpdate");
inline constexpr LocalizedText kLanguage = TAVIMO_LOCALIZED_TEXT("UpdaterEngine", "?", "kLanguage");

// Stored values, under the program's checker's key: every read and write
// goes to the preference store at once.
QString LastUpdateVersion();
void setLastUpdateVersion(const QString &version);
bool SecondLaunchFlag();
void setSecondLaunchFlag(bool value);
// With a signing key only: the newest signing time of a feed the reader
// accepted, in seconds since 1970, stored as decimal text under
// "FeedSigningTime"; 0 when none (or not a number). An older feed is refused.
qint64 FeedSigningTime();
// Beside it, "FeedSignature": the signature (base64) of the feed accepted at
// that time, which alone is read again at the same second.
QString FeedSigningSignature();
// Stores both, unless the store holds a newer time already.
void setFeedSigning(qint64 seconds, const QString &signature);
// How far ahead of the user's clock a feed's signing time may be: the user's
// clock may be behind. A feed signed later than that is refused, so one feed
// signed on a clock far ahead shuts out the maker's later ones for at most
// this long.
inline constexpr qint64 kFeedSigningTimeTolerance = 24 * 60 * 60;

// Checking, by the program's checker (UpdateChecker says what each does).
// Configure sets it up for the feed at `url` and makes no check of its own;
// Init is Configure followed by the launch check.
void Configure(const QString &url);
void Init(const QString &url);
// Starts a check and returns at once: the feed host is resolved without
// holding the caller, and the check goes on when the resolver answers.
void SearchUpdate(bool manual);
void CheckForUpdates();
void CheckUpdateMac();
// Resolves the feed host; `answer` hears later, through `context`, whether
// an address came back.
void HasInternetConnection(QObject *context, std::function<void(bool)> answer);

// The preference store and the names derived from the feed address
void SavePrefValue(const QString &name, const QString &value);
QString LoadPrefValue(const QString &name);
QString MakeRegkeyname(const QString &url);
QString findDomainName(const QString &url);
// The host name or address in `domainName`: without a port, the brackets of
// an IPv6 address, or a user name; this is what the name resolver is given.
QString hostOfDomainName(const QString &domainName);

// Proxy discovery: points `socket` at the system's HTTP proxy, if any. Each
// system's source of it is a ProxySource (ProxyDiscovery.cpp).
void SetSocketProxy(HttpSocket &socket);

// The appcast feed reader: reads the body into items (parseAppcast, with
// WalkXML, WalkRSS, WalkChannel, walkItem), and the checker offers at most one.
void GotXML(const QByteArray &body);

} // namespace UpdaterEngine
