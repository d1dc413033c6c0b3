// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdaterEngine.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "NameResolver.h"
#include "PreferencesStore.h"
#include "SparkleLoader.h"
#include "UpdateHTTPSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QUrl>

namespace UpdaterEngine {

namespace {
const QString kLastUpdateVersionName = QStringLiteral("LastUpdateVersion");
const QString kSecondLaunchFlagName = QStringLiteral("SecondLaunchFlag");
const QString kFeedSigningTimeName = QStringLiteral("FeedSigningTime");

// The rest of a check, once the resolver has answered.
void ContinueSearchUpdate(bool manual, bool connected)
{
    if (!connected) {
        if (manual)
            MessageBox::current().show(kNoInternetConnection.text());
        return;
    }
    auto *socket = new UpdateHTTPSocket(QCoreApplication::instance());
    module().updatesocket = socket;
    SetSocketProxy(*socket);
    socket->get(QUrl(module().URL));
}
} // namespace

Module &module()
{
    static Module values;
    return values;
}

QString LastUpdateVersion()
{
    return LoadPrefValue(kLastUpdateVersionName);
}

void setLastUpdateVersion(const QString &version)
{
    SavePrefValue(kLastUpdateVersionName, version);
}

bool SecondLaunchFlag()
{
    return LoadPrefValue(kSecondLaunchFlagName) == QLatin1String("true");
}

void setSecondLaunchFlag(bool value)
{
    SavePrefValue(kSecondLaunchFlagName, value ? QStringLiteral("true") : QStringLiteral("false"));
}

qint64 FeedSigningTime()
{
    bool ok = false;
    const qint64 seconds = LoadPrefValue(kFeedSigningTimeName).toLongLong(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

void setFeedSigningTime(qint64 seconds)
{
    SavePrefValue(kFeedSigningTimeName, QString::number(seconds));
}

void Configure(const QString &url)
{
    Module &values = module();
    values.URL = url;
    values.regkeyname = MakeRegkeyname(url);
    values.domainName = findDomainName(url);
    CheckUpdateMac();
}

void Init(const QString &url)
{
    Configure(url);
    if (SecondLaunchFlag() && !module().updater)
        SearchUpdate(false);
    // Written after the check has started: the first launch never checks.
    setSecondLaunchFlag(true);
}

void SearchUpdate(bool manual)
{
    Module &values = module();
    values.Manually = manual;
    if (manual)
        setLastUpdateVersion(QString());

    // One check at a time: a check still waiting for its name or its page is
    // abandoned, so a late answer can never overwrite what the newer check found.
    delete values.pendingLookup;
    if (values.updatesocket) {
        values.updatesocket->close();
        values.updatesocket->deleteLater();
        values.updatesocket = nullptr;
    }

    auto *lookup = new QObject(QCoreApplication::instance());
    values.pendingLookup = lookup;
    HasInternetConnection(lookup, [lookup, manual](bool connected) {
        lookup->deleteLater();
        // Only the check the module still knows as its own goes on.
        if (module().pendingLookup != lookup)
            return;
        module().pendingLookup = nullptr;
        ContinueSearchUpdate(manual, connected);
    });
}

void CheckForUpdates()
{
    if (const std::shared_ptr<SparkleUpdater> updater = module().updater)
        updater->checkForUpdates();
    else
        SearchUpdate(true);
}

void CheckUpdateMac()
{
    const QString framework =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Sparkle.framework"));
    std::shared_ptr<SparkleUpdater> updater = SparkleLoader::current().load(framework);
    if (!updater)
        return;
    module().updater = updater;
    updater->checkForUpdatesInBackground();
}

void HasInternetConnection(QObject *context, std::function<void(bool)> answer)
{
    const QString host = hostOfDomainName(module().domainName);
    if (host.isEmpty()) {
        // No host to ask for: no connection, told on a later turn like any answer.
        QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(false); });
        return;
    }
    NameResolver::current().lookup(
        host, context,
        [answer = std::move(answer)](const QString &address) { answer(!address.isEmpty()); });
}

void SavePrefValue(const QString &name, const QString &value)
{
    PreferencesStore::current().save(module().regkeyname, name, value);
}

QString LoadPrefValue(const QString &name)
{
    return PreferencesStore::current().load(module().regkeyname, name);
}

QString MakeRegkeyname(const QString &url)
{
    QString name = url;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.remove(QLatin1Char(':'));
    return name;
}

QString findDomainName(const QString &url)
{
    const qsizetype slashes = url.indexOf(QLatin1String("//"));
    if (slashes < 0)
        return {};
    const qsizetype start = slashes + 2;
    const qsizetype end = url.indexOf(QLatin1Char('/'), start);
    return end < 0 ? url.mid(start) : url.mid(start, end - start);
}

QString hostOfDomainName(const QString &domainName)
{
    // A user name and password before the host are no part of it.
    QStringView host = QStringView(domainName);
    const qsizetype at = host.lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        host = host.mid(at + 1);
    if (host.startsWith(QLatin1Char('['))) {
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        return close < 0 ? QString() : host.mid(1, close - 1).toString();
    }
    // One colon separates a port; more than one can only be a bare IPv6 address.
    const qsizetype colon = host.indexOf(QLatin1Char(':'));
    if (colon >= 0 && host.indexOf(QLatin1Char(':'), colon + 1) < 0)
        host = host.left(colon);
    return host.toString();
}

} // namespace UpdaterEngine
