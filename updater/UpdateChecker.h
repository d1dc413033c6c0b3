// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "AppcastItem.h"
#include "UpdateCheckResult.h"
#include "UpdateHTTPSocket.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class SparkleUpdater;

// The program's own update check, with no window of its own: it decides when
// and how to look (Sparkle where it lies beside the program, else the feed),
// keeps the stored values under the feed's key, fetches and reads the feed,
// applies the program's choice of an item, and reports each check's outcome
// in `checked`. Whoever shows that decides what the user sees.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    explicit UpdateChecker(QObject *parent = nullptr);
    ~UpdateChecker() override;

    // Sets the checker up for the feed at `url`: its address, the names
    // derived from it, and Sparkle or built-in mode. Makes no check.
    void Configure(const QString &url);
    // Configure, then the launch check (none on the first launch).
    void Init(const QString &url);
    // Starts a check and returns at once: the feed host is resolved without
    // holding the caller, and the check goes on when the resolver answers. A
    // check still under way is abandoned.
    void SearchUpdate(bool manual);
    // The menu's check: Sparkle's where it checks, else a user-asked one.
    void CheckForUpdates();
    void CheckUpdateMac();
    // Resolves the feed host; `answer` hears later, through `context`,
    // whether an address came back.
    void HasInternetConnection(QObject *context, std::function<void(bool)> answer) const;
    // Reads one received feed body and reports what it found.
    void GotXML(const QByteArray &body);
    // The feed's transfer failed, but not by the socket's own bounds.
    void transferFailed();
    // Abandons a check under way: its late answers change nothing.
    void abandon();
    // Abandons a check under way and forgets everything: as when built.
    void reset();

    // The choice among items that were read: the first whose version is not
    // the running one as text and is newer than both the running version and
    // `offered`. `currentVersionListed` tells whether an item before the
    // chosen one (or any, when none is chosen) carried the running version.
    static const AppcastItem *choose(const QList<AppcastItem> &items, const QString &running,
                                     const QString &offered, bool *currentVersionListed);
    // The offer made of a chosen item, its release notes for `language`.
    static UpdateOffer offerOf(const AppcastItem &item, const QString &language);

    // Stored values: every read and write goes to the preference store at once.
    QString LastUpdateVersion() const;
    void setLastUpdateVersion(const QString &version) const;
    bool SecondLaunchFlag() const;
    void setSecondLaunchFlag(bool value) const;
    // With a signing key only: the newest signing time of a feed accepted,
    // and that feed's signature; stored together, never moving back.
    qint64 FeedSigningTime() const;
    QString FeedSigningSignature() const;
    void setFeedSigning(qint64 seconds, const QString &signature) const;
    void SavePrefValue(const QString &name, const QString &value) const;
    QString LoadPrefValue(const QString &name) const;

    QString URL() const { return URL_; }
    QString regkeyname() const { return regkeyname_; }
    QString domainName() const { return domainName_; }
    // Set while the Sparkle framework does the checking.
    std::shared_ptr<SparkleUpdater> updater() const { return updater_; }
    // The socket of the most recent built-in check, while there is one.
    UpdateHTTPSocket *updatesocket() const { return updatesocket_; }
    // Whether the most recent check waits for the name resolver.
    bool isResolving() const { return !pendingLookup_.isNull(); }
    // Whether the most recent check was asked for by the user.
    bool Manually() const { return Manually_; }
    void setManually(bool manual) { Manually_ = manual; }
    // The language of the release notes offered: kLanguage unless set (the
    // update helper checks for the program that asked, in its language).
    void setLanguage(const QString &language) { language_ = language; }
    // The answer of the feed read before, where another process read it.
    void setFoundCurrentVersion(bool listed) { FoundCurrentVersion_ = listed; }
    // Whether the last feed read offered an update.
    bool FoundUpdate() const { return FoundUpdate_; }
    // Whether the last feed read listed the running version.
    bool FoundCurrentVersion() const { return FoundCurrentVersion_; }

signals:
    void checked(const UpdateCheckResult &result);

private:
    // The rest of a check, once the resolver has answered.
    void ContinueSearchUpdate(bool connected);
    // Whether the signing key, if there is one, vouches for the body.
    bool acceptsSignedFeed(const QByteArray &body) const;
    void report(UpdateCheckResult::Outcome outcome, UpdateCheckResult::Failure failure,
                const UpdateOffer &offer = {});

    QString URL_;
    QString regkeyname_;
    QString domainName_;
    std::shared_ptr<SparkleUpdater> updater_;
    QPointer<UpdateHTTPSocket> updatesocket_;
    // While the most recent check waits for the name resolver: the object its
    // answer is delivered to. Deleting it abandons that check.
    QPointer<QObject> pendingLookup_;
    QString language_;
    bool Manually_ = false;
    bool FoundUpdate_ = false;
    bool FoundCurrentVersion_ = false;
};
