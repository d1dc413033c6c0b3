// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "SparkleUpdater.h"
#include "platform/common/Seam.h"

#include <QString>

#include <memory>

// Loads the optional Sparkle framework bundle. Only macOS can load it;
// elsewhere it is never loadable.
class SparkleLoader
{
public:
    virtual ~SparkleLoader() = default;
    // The default updater of the framework at `frameworkPath`; nullptr when
    // there is no such item, it does not load, or the updater cannot be made.
    virtual std::shared_ptr<SparkleUpdater> load(const QString &frameworkPath);

    static SparkleLoader &system();
    static SparkleLoader &current() { return Seam<SparkleLoader>::current(); }
};
