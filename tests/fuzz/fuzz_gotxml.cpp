// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any received body can be read: the parser never crashes and gives the same
// items on a second reading, none with a version past its bound; a check of
// the body reports exactly once, and offers at most one version, newer than
// the running one, among the items the parser read, and stored as offered.
// The first byte chooses a silent or user-asked check (bit 0) and the key
// (bits 1 and 2: none; the maker's, body as given, so the signature is parsed
// from the fuzzed bytes; the maker's, body signed here at a time taken from
// the upper bits, against a stored time that refuses some of them as
// replayed); the rest is the body.
#include "platform/desktop/AppInfo.h"
#include "tests/support/SignedFeed.h"
#include "updater/ParseAppcast.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateSigningKey.h"
#include "updater/VersionIsNewer.h"
#include "updater/system/PreferencesStore.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>

#include <cstdint>
#include <cstdlib>

namespace {

class FixedAppInfo : public AppInfo
{
public:
    QString shortVersion() const override { return QStringLiteral("1.0"); }
};

FixedAppInfo appInfo;

// The stored values in memory: the store's file has a fuzz target of its
// own, and a folder shared with other runs made them wait on each other.
class MemoryPreferencesStore : public PreferencesStore
{
public:
    void save(const QString &key, const QString &name, const QString &value) override
    {
        values_.insert(key + QLatin1Char('/') + name, value);
    }
    void saveNewest(const QString &key, const QString &timeName, qint64 time,
                    const QList<std::pair<QString, QString>> &values) override
    {
        saveNewestOneByOne(key, timeName, time, values);
    }
    QString load(const QString &key, const QString &name) override
    {
        return values_.value(key + QLatin1Char('/') + name);
    }

private:
    QHash<QString, QString> values_;
};

MemoryPreferencesStore store;

// The maker's pair, the same on every run.
const SigningKeyPair &makerKey()
{
    static const SigningKeyPair pair(QByteArray(crypto_sign_SEEDBYTES, 'm'));
    return pair;
}
constexpr qint64 kStoredSigningTime = 1780000010;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    static Seam<AppInfo>::Override appSeam(appInfo);
    static Seam<PreferencesStore>::Override storeSeam(store);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const bool manual = size > 0 && (data[0] & 1);
    const int keyMode = size > 0 ? (data[0] >> 1) & 3 : 0;
    QByteArray body = size > 0 ? QByteArray(reinterpret_cast<const char *>(data) + 1,
                                            static_cast<qsizetype>(size - 1))
                               : QByteArray();
    static UpdateSigningKey noKey{QByteArray()};
    static UpdateSigningKey makersKey{makerKey().publicKey.toBase64()};
    Seam<UpdateSigningKey>::Override keySeam(keyMode == 0 ? noKey : makersKey);
    if (keyMode >= 2)
        body = signedFeed(body, kStoredSigningTime - 10 + (data[0] >> 3), makerKey());

    const std::optional<QList<AppcastItem>> items = UpdaterEngine::parseAppcast(body);
    if (items != UpdaterEngine::parseAppcast(body))
        std::abort();
    if (items) {
        for (const AppcastItem &item : *items) {
            if (item.version.size() > UpdaterEngine::kFeedMaximumVersionLength)
                std::abort();
        }
    }

    UpdateChecker checker;
    checker.SavePrefValue(QStringLiteral("FeedSigningTime"), QString::number(kStoredSigningTime));
    checker.SavePrefValue(QStringLiteral("FeedSignature"), QString());
    checker.setLastUpdateVersion(QString());
    checker.setManually(manual);
    QList<UpdateCheckResult> results;
    QObject::connect(&checker, &UpdateChecker::checked,
                     [&results](const UpdateCheckResult &result) { results.append(result); });
    checker.GotXML(body);

    if (results.size() != 1 || results.first().manual != manual)
        std::abort();
    const UpdateCheckResult &result = results.first();
    const bool found = result.outcome == UpdateCheckResult::Outcome::Found;
    if (found != checker.FoundUpdate())
        std::abort();
    if (found) {
        const QString offered = result.offer.version;
        const bool read =
            items && std::any_of(items->cbegin(), items->cend(),
                                 [&](const AppcastItem &item) { return item.version == offered; });
        if (!read || !VersionIsNewer(QStringLiteral("1.0"), offered) ||
            checker.LastUpdateVersion() != offered)
            std::abort();
    } else if (!checker.LastUpdateVersion().isEmpty()) {
        std::abort();
    }
    // Without a key, a body is read exactly when it parses.
    if (keyMode == 0 && (result.outcome == UpdateCheckResult::Outcome::Failed) != !items)
        std::abort();
    return 0;
}
