// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateChecker.h"

#include "FeedAddress.h"
#include "FeedRules.h"
#include "FeedSignature.h"
#include "ParseAppcast.h"
#include "ProxyDiscovery.h"
#include "UpdateHTTPSocket.h"
#include "UpdateSigningKey.h"
#include "VersionIsNewer.h"
#include "platform/desktop/AppInfo.h"
#include "updater/network/NameResolver.h"
#include "updater/system/PreferencesStore.h"
#include "updater/system/SparkleLoader.h"
#include "updater/system/SparkleUpdater.h"
#include "updater/system/WallClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QUrl>

namespace {
const QString kLastUpdateVersionName = QStringLiteral("LastUpdateVersion");
const QString kSecondLaunchFlagName = QStringLiteral("SecondLaunchFlag");
const QString kFeedSigningTimeName = QStringLiteral("FeedSigningTime");
const QString kFeedSignatureName = QStringLiteral("FeedSignature");
} // namespace

UpdateChecker::UpdateChecker(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<UpdateCheckResult>();
}

UpdateChecker::~UpdateChecker()
{
    abandon();
}

void UpdateChecker::Configure(const QString &url)
{
    URL_ = url;
    regkeyname_ = UpdaterEngine::MakeRegkeyname(url);
    domainName_ = UpdaterEngine::findDomainName(url);
    CheckUpdateMac();
}

void UpdateChecker::Init(const QString &url)
{
    Configure(url);
    if (SecondLaunchFlag() && !updater_)
        SearchUpdate(false);
    // Written after the check has started: the first launch never checks.
    setSecondLaunchFlag(true);
}

void UpdateChecker::SearchUpdate(bool manual)
{
    Manually_ = manual;
    if (manual)
        setLastUpdateVersion(QString());

    // One check at a time: a check still waiting for its name or its page is
    // abandoned, so a late answer can never overwrite what the newer check found.
    abandon();

    auto *lookup = new QObject(QCoreApplication::instance());
    pendingLookup_ = lookup;
    HasInternetConnection(lookup, [this, lookup](bool connected) {
        lookup->deleteLater();
        // Only the check the checker still knows as its own goes on.
        if (pendingLookup_ != lookup)
            return;
        pendingLookup_ = nullptr;
        ContinueSearchUpdate(connected);
    });
}

void UpdateChecker::ContinueSearchUpdate(bool connected)
{
    if (!connected) {
        report(UpdateCheckResult::Outcome::Failed, UpdateCheckResult::Failure::NoConnection);
        return;
    }
    auto *socket = new UpdateHTTPSocket(*this, QCoreApplication::instance());
    updatesocket_ = socket;
    UpdaterEngine::SetSocketProxy(*socket);
    socket->get(QUrl(URL_));
}

void UpdateChecker::abandon()
{
    delete pendingLookup_;
    if (updatesocket_) {
        updatesocket_->close();
        updatesocket_->deleteLater();
        updatesocket_ = nullptr;
    }
}

void UpdateChecker::reset()
{
    abandon();
    URL_.clear();
    regkeyname_.clear();
    domainName_.clear();
    updater_.reset();
    Manually_ = false;
    FoundUpdate_ = false;
    FoundCurrentVersion_ = false;
}

void UpdateChecker::CheckForUpdates()
{
    if (const std::shared_ptr<SparkleUpdater> updater = updater_)
        updater->checkForUpdates();
    else
        SearchUpdate(true);
}

void UpdateChecker::CheckUpdateMac()
{
    const QString framework =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Sparkle.framework"));
    std::shared_ptr<SparkleUpdater> updater = SparkleLoader::current().load(framework);
    if (!updater)
        return;
    updater_ = updater;
    updater->checkForUpdatesInBackground();
}

void UpdateChecker::HasInternetConnection(QObject *context, std::function<void(bool)> answer) const
{
    const QString host = UpdaterEngine::hostOfDomainName(domainName_);
    if (host.isEmpty()) {
        // No host to ask for: no connection, told on a later turn like any answer.
        QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(false); });
        return;
    }
    NameResolver::current().lookup(
        host, context,
        [answer = std::move(answer)](const QString &address) { answer(!address.isEmpty()); });
}

void UpdateChecker::GotXML(const QByteArray &body)
{
    // An update offered for an earlier feed says nothing of this one: left
    // standing, it would keep a user-asked check of a feed that does not
    // parse from answering at all.
    FoundUpdate_ = false;
    // A feed the signing key does not vouch for is a feed that cannot be
    // read: nothing of it is looked at. Nor does an earlier feed answer for
    // it: whoever holds updates back must not have the user told that the
    // running version is the current one.
    if (!acceptsSignedFeed(body)) {
        FoundCurrentVersion_ = false;
        report(UpdateCheckResult::Outcome::Failed, UpdateCheckResult::Failure::UnreadableFeed);
        return;
    }
    const std::optional<QList<AppcastItem>> items = UpdaterEngine::parseAppcast(body);
    if (!items) {
        // The answer stays the one of the feed read before.
        report(UpdateCheckResult::Outcome::Failed, UpdateCheckResult::Failure::UnreadableFeed);
        return;
    }
    bool currentVersionListed = false;
    const AppcastItem *chosen = choose(*items, AppInfo::current().shortVersion(),
                                       LastUpdateVersion(), &currentVersionListed);
    FoundCurrentVersion_ = currentVersionListed;
    if (!chosen) {
        report(UpdateCheckResult::Outcome::None, UpdateCheckResult::Failure::NoFailure);
        return;
    }
    FoundUpdate_ = true;
    const UpdateOffer offer =
        offerOf(*chosen, language_.isNull() ? UpdaterEngine::kLanguage.text() : language_);
    // Stored first, so the version counts as offered whatever is shown.
    setLastUpdateVersion(offer.version);
    report(UpdateCheckResult::Outcome::Found, UpdateCheckResult::Failure::NoFailure, offer);
}

void UpdateChecker::transferFailed()
{
    report(UpdateCheckResult::Outcome::Failed, UpdateCheckResult::Failure::Transfer);
}

const AppcastItem *UpdateChecker::choose(const QList<AppcastItem> &items, const QString &running,
                                         const QString &offered, bool *currentVersionListed)
{
    // Both versions are read once for all items. A stored text past the bound
    // was not stored by this reader; compared with every item, it would cost
    // as much as its length each time.
    const VersionNumbers runningNumbers = versionNumbers(running);
    const VersionNumbers offeredNumbers = versionNumbers(
        offered.size() > UpdaterEngine::kFeedMaximumVersionLength ? QString() : offered);
    *currentVersionListed = false;
    for (const AppcastItem &item : items) {
        if (item.version == running) {
            *currentVersionListed = true;
            continue;
        }
        const VersionNumbers numbers = versionNumbers(item.version);
        if (VersionIsNewer(runningNumbers, numbers) && VersionIsNewer(offeredNumbers, numbers))
            return &item;
    }
    return nullptr;
}

UpdateOffer UpdateChecker::offerOf(const AppcastItem &item, const QString &language)
{
    const AppcastItem::NotesLink *link = item.notesLinkFor(language);
    return {item.version,
            link ? link->address : QString(),
            link ? link->sha256 : QString(),
            item.url,
            item.length,
            item.checksum,
            item.signature};
}

// With a signing key, a feed is read only when it carries a signature by
// that key (FeedSignature) that holds over its bytes, is signed no later than
// a day after the user's clock, and is newer than the feed accepted before,
// or is that very feed: whoever serves the feed can then neither change it
// nor serve an older one again (with its old installer). Without a key every
// feed is read.
bool UpdateChecker::acceptsSignedFeed(const QByteArray &body) const
{
    const UpdateSigningKey &key = UpdateSigningKey::current();
    if (!key.isRequired())
        return true;
    const std::optional<FeedSignature> signature = FeedSignature::find(body);
    if (!signature || !signature->holds(body, key.publicKey()))
        return false;
    // A time stored is never moved back, so one far ahead would shut out the
    // maker's later feeds until it came: such a feed is not read at all.
    if (signature->time() >
        WallClock::current().secondsSinceEpoch() + UpdaterEngine::kFeedSigningTimeTolerance)
        return false;
    const qint64 newest = FeedSigningTime();
    const QString text = QString::fromLatin1(signature->text());
    if (signature->time() < newest)
        return false;
    if (signature->time() == newest) {
        // Every launch fetches the same feed, which must still be read; any
        // other feed of that second could be one signed after it or before.
        // A time stored with no signature (by an earlier version) is
        // claimed by the first feed read at it.
        const QString accepted = FeedSigningSignature();
        if (!accepted.isEmpty())
            return accepted == text;
    }
    setFeedSigning(signature->time(), text);
    return true;
}

void UpdateChecker::report(UpdateCheckResult::Outcome outcome, UpdateCheckResult::Failure failure,
                           const UpdateOffer &offer)
{
    UpdateCheckResult result;
    result.outcome = outcome;
    result.failure = failure;
    result.offer = offer;
    result.currentVersionListed = FoundCurrentVersion_;
    result.manual = Manually_;
    emit checked(result);
}

QString UpdateChecker::LastUpdateVersion() const
{
    return LoadPrefValue(kLastUpdateVersionName);
}

void UpdateChecker::setLastUpdateVersion(const QString &version) const
{
    SavePrefValue(kLastUpdateVersionName, version);
}

bool UpdateChecker::SecondLaunchFlag() const
{
    return LoadPrefValue(kSecondLaunchFlagName) == QLatin1String("true");
}

void UpdateChecker::setSecondLaunchFlag(bool value) const
{
    SavePrefValue(kSecondLaunchFlagName, value ? QStringLiteral("true") : QStringLiteral("false"));
}

qint64 UpdateChecker::FeedSigningTime() const
{
    return PreferencesStore::timeOf(LoadPrefValue(kFeedSigningTimeName));
}

QString UpdateChecker::FeedSigningSignature() const
{
    return LoadPrefValue(kFeedSignatureName);
}

void UpdateChecker::setFeedSigning(qint64 seconds, const QString &signature) const
{
    PreferencesStore::current().saveNewest(regkeyname_, kFeedSigningTimeName, seconds,
                                           {{kFeedSignatureName, signature}});
}

void UpdateChecker::SavePrefValue(const QString &name, const QString &value) const
{
    PreferencesStore::current().save(regkeyname_, name, value);
}

QString UpdateChecker::LoadPrefValue(const QString &name) const
{
    return PreferencesStore::current().load(regkeyname_, name);
}
