// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdaterEngine.h"

#include "UpdateChecker.h"
#include "UpdateReporter.h"

#include <QCoreApplication>

namespace UpdaterEngine {

UpdateChecker &checker()
{
    // One for the program, as the updater's stored values and its one check
    // at a time are the program's; built once an application runs.
    static UpdateChecker *const program = [] {
        auto *made = new UpdateChecker(QCoreApplication::instance());
        new UpdateReporter(*made, made);
        return made;
    }();
    return *program;
}

QString LastUpdateVersion()
{
    return checker().LastUpdateVersion();
}

void setLastUpdateVersion(const QString &version)
{
    checker().setLastUpdateVersion(version);
}

bool SecondLaunchFlag()
{
    return checker().SecondLaunchFlag();
}

void setSecondLaunchFlag(bool value)
{
    checker().setSecondLaunchFlag(value);
}

qint64 FeedSigningTime()
{
    return checker().FeedSigningTime();
}

QString FeedSigningSignature()
{
    return checker().FeedSigningSignature();
}

void setFeedSigning(qint64 seconds, const QString &signature)
{
    checker().setFeedSigning(seconds, signature);
}

void Configure(const QString &url)
{
    checker().Configure(url);
}

void Init(const QString &url)
{
    checker().Init(url);
}

void SearchUpdate(bool manual)
{
    checker().SearchUpdate(manual);
}

void CheckForUpdates()
{
    checker().CheckForUpdates();
}

void CheckUpdateMac()
{
    checker().CheckUpdateMac();
}

void HasInternetConnection(QObject *context, std::function<void(bool)> answer)
{
    checker().HasInternetConnection(context, std::move(answer));
}

void GotXML(const QByteArray &body)
{
    checker().GotXML(body);
}

void SavePrefValue(const QString &name, const QString &value)
{
    checker().SavePrefValue(name, value);
}

QString LoadPrefValue(const QString &name)
{
    return checker().LoadPrefValue(name);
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
