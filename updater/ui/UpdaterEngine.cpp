// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdaterEngine.h"

#include "UpdateReporter.h"
#include "updater/UpdateChecker.h"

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

} // namespace UpdaterEngine
