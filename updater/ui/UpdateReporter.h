// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/UpdateCheckResult.h"

#include <QObject>

class UpdateChecker;

// Shows what an update check found: an update in the update window (the open
// one, else a new one), and to a user who asked, a message when there is none
// or the check failed. A silent check that finds nothing shows nothing.
class UpdateReporter : public QObject
{
    Q_OBJECT

public:
    // Shows every result of `checker` from now on.
    explicit UpdateReporter(UpdateChecker &checker, QObject *parent = nullptr);

    static void show(const UpdateCheckResult &result);
};
