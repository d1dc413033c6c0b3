// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/LocalizedText.h"
#include "updater/FeedAddress.h"
#include "updater/FeedRules.h"
#include "updater/ParseAppcast.h"
#include "updater/ProxyDiscovery.h"

#include <QByteArray>
#include <QString>

#include <functional>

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

// The preference store, under the program's checker's key
void SavePrefValue(const QString &name, const QString &value);
QString LoadPrefValue(const QString &name);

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

// The appcast feed reader: reads the body into items (parseAppcast, with
// WalkXML, WalkRSS, WalkChannel, walkItem), and the checker offers at most one.
void GotXML(const QByteArray &body);

} // namespace UpdaterEngine
