// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/system/SparkleUpdater.h"

// Counts the checks the program asks Sparkle for.
class FakeSparkleUpdater : public SparkleUpdater
{
public:
    void checkForUpdatesInBackground() override { ++backgroundChecks; }
    void checkForUpdates() override { ++userChecks; }

    int backgroundChecks = 0;
    int userChecks = 0;
};
