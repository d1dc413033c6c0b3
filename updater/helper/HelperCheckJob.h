// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "RequestPreferences.h"
#include "platform/desktop/AppInfo.h"
#include "updater/UpdateCheckResult.h"
#include "updater/UpdateChecker.h"
#include "updater/protocol/HelperMessage.h"
#include "updater/system/SparkleLoader.h"

#include <QObject>

// The helper's side of a check: the program's own checker, run for the
// program that asked, on the stored values it sent, and the result with what
// the check changed of them.
class HelperCheckJob : public QObject
{
    Q_OBJECT

public:
    explicit HelperCheckJob(HelperCheckRequest request, QObject *parent = nullptr);

    // Resolves the feed's host, fetches and reads the feed; `finished` tells the result.
    void start();

    // The result made of the checker's: a chosen item whose texts pass the
    // protocol's bounds is a feed that cannot be read.
    static HelperCheckResult resultOf(const UpdateCheckResult &result);

signals:
    void finished(const HelperCheckResult &result);

private:
    // The running version is the asking program's.
    class RequestAppInfo : public AppInfo
    {
    public:
        explicit RequestAppInfo(QString version) : version_(std::move(version)) {}
        QString shortVersion() const override { return version_; }

    private:
        const QString version_;
    };
    // The Sparkle framework is the timer's concern, never the helper's.
    class NoSparkle : public SparkleLoader
    {
    public:
        std::shared_ptr<SparkleUpdater> load(const QString &) override { return nullptr; }
    };

    void report(const UpdateCheckResult &result);

    const HelperCheckRequest request_;
    RequestPreferences preferences_;
    RequestAppInfo appInfo_;
    NoSparkle sparkle_;
    Seam<PreferencesStore>::Override usePreferences_;
    Seam<AppInfo>::Override useAppInfo_;
    Seam<SparkleLoader>::Override useSparkle_;
    UpdateChecker checker_;
};
