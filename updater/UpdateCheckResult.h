// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "UpdateOffer.h"

#include <QMetaType>

// What one update check found; whoever shows it decides what the user sees.
struct UpdateCheckResult
{
    enum class Outcome {
        Found,  // an update to offer: `offer`
        None,   // the feed was read and offers nothing
        Failed, // no feed was read: `failure`
    };
    enum class Failure {
        NoFailure,
        NoConnection,   // the feed's host did not resolve
        UnreadableFeed, // not a feed, past a bound, or not vouched for by the signing key
        Transfer,       // the transfer failed otherwise
    };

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
