// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/protocol/HelperMessage.h"
#include "updater/protocol/UpdateOffer.h"

#include <QMetaType>

// What one update check found; whoever shows it decides what the user sees.
struct UpdateCheckResult
{
    // The outcomes the update helper reports, one list for both.
    using Outcome = HelperCheckResult::Outcome;
    using Failure = HelperCheckResult::Failure;

    Outcome outcome = Outcome::None;
    Failure failure = Failure::NoFailure;
    UpdateOffer offer;
    // Whether the last feed read listed the running version. A feed that was
    // not read leaves the answer of the one before.
    bool currentVersionListed = false;
    // Whether the user asked for the check.
    bool manual = false;
};
Q_DECLARE_METATYPE(UpdateCheckResult)
