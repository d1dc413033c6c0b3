// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "LocalizedText.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class HttpSocket;
class QObject;
class SparkleUpdater;
class UpdateHTTPSocket;

// The update checker: one program-wide module. It decides when and how the
// program looks for a newer version of itself, keeps the two stored values,
// and reads the appcast feed that a check fetches.
namespace UpdaterEngine {

// The module's values; they live in memory only and start empty.
struct Module
{
    QString URL;
    QString regkeyname;
    QString domainName;
    // Set while the Sparkle framework does the checking.
    std::shared_ptr<SparkleUpdater> updater;
    // The socket of the most recent built-in check.
    QPointer<UpdateHTTPSocket> updatesocket;
    // While the most recent check waits for the name resolver: the object
    // its answer is delivered to. Deleting it abandons that check.
    QPointer<QObject> pendingLookup;
    bool Manually = false;
    bool FoundUpdate = false;
    bool FoundCurrentVersion = false;
};
Module &module();

inline constexpr LocalizedText kNoInternetConnection = TAVIMO_LOCALIZED_TEXT(
    "UpdaterEngine", "No Internet connection available.", "kNoInternetConnection");
inline constexpr LocalizedText kYouhavethecurrentversion = TAVIMO_LOCALIZED_TEXT(
    "UpdaterEngine", "You have the current version.", "kYouhavethecurrentversion");
inline constexpr LocalizedText kFailedToFindUpdate =
    TAVIMO_LOCALIZED_TEXT("UpdaterEngine", "Failed to find an update.", "kFailedToFindUpdate");
inline constexpr LocalizedText kLanguage = TAVIMO_LOCALIZED_TEXT("UpdaterEngine", "?", "kLanguage");

// Stored values: every read and write goes to the preference store at once.
QString LastUpdateVersion();
void setLastUpdateVersion(const QString &version);
bool SecondLaunchFlag();
void setSecondLaunchFlag(bool value);
// With a signing key only: the newest signing time of a feed the reader
// accepted, in seconds since 1970, stored as decimal text under
// "FeedSigningTime"; 0 when none (or not a number). An older feed is refused.
qint64 FeedSigningTime();
void setFeedSigningTime(qint64 seconds);
// A feed signed later than this after the present is still read (the user's
// clock may be behind), but its time is stored as at most now plus this much,
// so that one feed signed on a clock far ahead cannot shut out every later one.
inline constexpr qint64 kFeedSigningTimeSlack = 24 * 60 * 60;

// Checking
// Sets the module up for the feed at `url`: its address, the names derived
// from it, and Sparkle or built-in mode. Makes no check of its own; Init is
// this followed by the launch check.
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

// The appcast feed reader: walks rss, channel and item (WalkXML, WalkRSS,
// WalkChannel, walkItem in FeedReader.cpp) and offers at most one item.
void GotXML(const QByteArray &body);

// What the feed reader reads at most; a body past any bound is refused whole
// before anything of it is walked. The elements leave room for some 45,000
// items; a version longer than its bound is never offered nor stored, and a
// stored one that long is not taken for a version.
inline constexpr int kFeedMaximumDepth = 128;
inline constexpr int kFeedMaximumAttributes = 64;            // on one element
inline constexpr int kFeedMaximumNamespaceDeclarations = 32; // in scope at once
inline constexpr int kFeedMaximumElements = 300000;
inline constexpr qsizetype kFeedMaximumVersionLength = 64;

} // namespace UpdaterEngine
