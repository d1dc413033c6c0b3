// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HelperCheckJob.h"

// The request is moved into request_ before appInfo_ reads its runningVersion; this works because
// request_ is declared first. By the same declaration order, the three overrides are set up before
// checker_ is constructed.
HelperCheckJob::HelperCheckJob(HelperCheckRequest request, QObject *parent)
    : QObject(parent), request_(std::move(request)), appInfo_(request_.runningVersion),
      usePreferences_(preferences_), useAppInfo_(appInfo_), useSparkle_(sparkle_)
{
    connect(&checker_, &UpdateChecker::checked, this, &HelperCheckJob::report);
}

void HelperCheckJob::start()
{
    checker_.Configure(request_.feed);
    checker_.setLanguage(request_.language);
    checker_.setFoundCurrentVersion(request_.currentVersionListed);
    checker_.setLastUpdateVersion(request_.lastUpdateVersion);
    // The signing pair is handed to the checker only when the request carries one. A zero time
    // with an empty signature leaves the checker with nothing set.
    if (request_.feedSigningTime != 0 || !request_.feedSignature.isEmpty())
        checker_.setFeedSigning(request_.feedSigningTime, request_.feedSignature);
    checker_.SearchUpdate(request_.manual);
}

HelperCheckResult HelperCheckJob::resultOf(const UpdateCheckResult &result)
{
    HelperCheckResult answer;
    answer.outcome = result.outcome;
    answer.failure = result.failure;
    answer.currentVersionListed = result.currentVersionListed;
    if (result.outcome == UpdateCheckResult::Outcome::Found) {
        answer.offer = result.offer;
        // A found offer that the protocol's check rejects is reported as an unreadable feed, and
        // its offer is cleared so that none of its text goes back.
        if (!HelperProtocol::isValid(answer)) {
            answer.outcome = HelperCheckResult::Outcome::Failed;
            answer.failure = HelperCheckResult::Failure::UnreadableFeed;
            answer.offer = {};
        }
    }
    return answer;
}

void HelperCheckJob::report(const UpdateCheckResult &result)
{
    HelperCheckResult answer = resultOf(result);
    // Only what the check changed goes back: the timer's store may have
    // moved on meanwhile (another copy of the program checking).
    const QString offered = checker_.LastUpdateVersion();
    // The version is reported only when the check changed it and did not fail. For example, if the
    // request sent "1.2", the checker now holds "1.3" and the outcome is Found, then
    // storeLastUpdateVersion is "1.3".
    if (offered != request_.lastUpdateVersion &&
        answer.outcome != HelperCheckResult::Outcome::Failed)
        answer.storeLastUpdateVersion = offered;
    const qint64 time = checker_.FeedSigningTime();
    const QString signature = checker_.FeedSigningSignature();
    // Time and signature go back together whenever either one differs, so the timer stores them as
    // one pair.
    if (time != request_.feedSigningTime || signature != request_.feedSignature) {
        answer.storeFeedSigningTime = time;
        answer.storeFeedSignature = signature;
    }
    emit finished(answer);
}
