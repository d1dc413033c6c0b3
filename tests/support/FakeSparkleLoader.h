// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "FakeSparkleUpdater.h"
#include "updater/system/SparkleLoader.h"

#include <QStringList>

// Loads a FakeSparkleUpdater when `loadable`, nothing otherwise; records the paths asked.
class FakeSparkleLoader : public SparkleLoader
{
public:
    std::shared_ptr<SparkleUpdater> load(const QString &frameworkPath) override
    {
        paths.append(frameworkPath);
        if (!loadable)
            return nullptr;
        updater = std::make_shared<FakeSparkleUpdater>();
        return updater;
    }

    bool loadable = false;
    QStringList paths;
    // The updater of the most recent load.
    std::shared_ptr<FakeSparkleUpdater> updater;
};
