// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateReporter.h"

#include "UpdateWindow.h"
#include "UpdaterEngine.h"
#include "updater/UpdateChecker.h"
#include "updater/system/MessageBox.h"

UpdateReporter::UpdateReporter(UpdateChecker &checker, QObject *parent) : QObject(parent)
{
    connect(&checker, &UpdateChecker::checked, this, &UpdateReporter::show);
}

void UpdateReporter::show(const UpdateCheckResult &result)
{
    using Outcome = UpdateCheckResult::Outcome;
    using Failure = UpdateCheckResult::Failure;
    if (result.outcome == Outcome::Found) {
        UpdateWindow::instance()->Init(result.offer);
        return;
    }
    // Only a user who asked is told; a failed transfer is told to no one.
    if (!result.manual || result.failure == Failure::Transfer)
        return;
    if (result.failure == Failure::NoConnection) {
        MessageBox::current().show(UpdaterEngine::kNoInternetConnection.text());
        return;
    }
    // A feed that could not be read answers as the feed read before it did.
    MessageBox::current().show(result.currentVersionListed
                                   ? UpdaterEngine::kYouhavethecurrentversion.text()
                                   : UpdaterEngine::kFailedToFindUpdate.text());
}
