// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FeedCheckTool.h"

#include "HelperCheckJob.h"
#include "HelperDownloadJob.h"
#include "HelperNotesJob.h"
#include "platform/desktop/AppInfo.h"
#include "updater/FeedRules.h"
#include "updater/FeedSignature.h"
#include "updater/ProxyDiscovery.h"
#include "updater/UpdateSigningKey.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <optional>

namespace {

// Printed to standard error when the arguments do not fit; run then returns Usage without fetching
// anything.
const char kUsage[] = "usage: tavimo-update check FEED_URL [--running-version VERSION] "
                      "[--public-key BASE64]\n";

// Seconds since 1970 as ISO 8601 text in UTC, so a signing time of 0 prints as
// 1970-01-01T00:00:00Z.
QString signingTimeText(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

// Transfer and NoFailure both fall out of the switch to the transfer text after it.
QString failureText(HelperCheckResult::Failure failure)
{
    switch (failure) {
    case HelperCheckResult::Failure::NoConnection:
        return QStringLiteral("the feed's host does not resolve");
    case HelperCheckResult::Failure::UnreadableFeed:
        return QStringLiteral("the feed cannot be read (not a feed, past a bound, or its "
                              "signature does not hold)");
    case HelperCheckResult::Failure::Transfer:
    case HelperCheckResult::Failure::NoFailure:
        break;
    }
    return QStringLiteral("the feed's transfer failed");
}

// `code` is used only for a network failure; Write and NoFailure share the temporary-folder text
// after the switch.
QString failureText(HelperDownloadResult::Failure failure, int code)
{
    switch (failure) {
    case HelperDownloadResult::Failure::Network:
        return QStringLiteral("the transfer failed (error %1)").arg(code);
    case HelperDownloadResult::Failure::Length:
        return QStringLiteral("its length is not the feed's");
    case HelperDownloadResult::Failure::Checksum:
        return QStringLiteral("its MD5 is not the feed's");
    case HelperDownloadResult::Failure::Signature:
        return QStringLiteral("its signature does not hold");
    case HelperDownloadResult::Failure::Write:
    case HelperDownloadResult::Failure::NoFailure:
        break;
    }
    return QStringLiteral("it could not be written to the temporary folder");
}

} // namespace

// The first argument must be "check" and at least one more must follow. Options may come in any
// order, and the first argument not starting with "--" is the feed. A second such argument, an
// unknown option or an option with no value after it ends the loop as unusable: "check URL
// --public-key" fails because the last "--public-key" has nothing after it.
int FeedCheckTool::run(const QStringList &arguments)
{
    QString feed;
    QString runningVersion = AppInfo::current().shortVersion();
    std::optional<QByteArray> publicKey;
    bool usable = arguments.value(0) == QLatin1String("check") && arguments.size() >= 2;
    for (qsizetype i = 1; usable && i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--running-version") && i + 1 < arguments.size())
            runningVersion = arguments.at(++i);
        else if (argument == QLatin1String("--public-key") && i + 1 < arguments.size())
            publicKey = arguments.at(++i).toLatin1();
        else if (feed.isNull() && !argument.startsWith(QLatin1String("--")))
            feed = argument;
        else
            usable = false;
    }
    // An empty feed also covers a command line that gave only options.
    if (!usable || feed.isEmpty()) {
        std::fputs(kUsage, stderr);
        return Usage;
    }
    // A key given on the command line stands for the one built in.
    std::optional<UpdateSigningKey> key;
    // `key` is declared first, so it is destroyed after the override that refers to it; both last
    // until run returns, through the whole event loop.
    std::optional<Seam<UpdateSigningKey>::Override> useKey;
    if (publicKey) {
        key.emplace(*publicKey);
        useKey.emplace(*key);
    }
    // The tool lives on this stack frame; exec returns only after finish has queued the quit, and
    // finish has set status_ by then.
    FeedCheckTool tool(feed, runningVersion);
    tool.start();
    QCoreApplication::exec();
    return tool.status_;
}

FeedCheckTool::FeedCheckTool(QString feed, QString runningVersion)
    : feed_(std::move(feed)), runningVersion_(std::move(runningVersion))
{
    // A truncated body is handed on as empty, as is any socket error, so feedFetched reports no
    // feed fetched; the status code is not looked at.
    connect(&feedSocket_, &HttpSocket::pageReceived, this,
            [this](const QUrl &, int, const HttpSocket::Headers &, const QByteArray &body) {
                feedFetched(feedSocket_.bodyTruncated() ? QByteArray() : body);
            });
    connect(&feedSocket_, &HttpSocket::error, this, [this](int) { feedFetched(QByteArray()); });
}

void FeedCheckTool::start()
{
    print(QStringLiteral("feed"), feed_);
    print(QStringLiteral("running version"), runningVersion_);
    // The feed is fetched once here for its signature, and once more by the
    // helper's own check, which reads it as the program would.
    UpdaterEngine::SetSocketProxy(feedSocket_);
    // Whatever arrives, body or error, goes to feedFetched through the two connections made in the
    // constructor.
    feedSocket_.get(QUrl(feed_));
}

void FeedCheckTool::feedFetched(const QByteArray &body)
{
    const UpdateSigningKey &key = UpdateSigningKey::current();
    const std::optional<FeedSignature> signature = FeedSignature::find(body);
    // Order matters: an empty body is reported before the signature search, and a signature found
    // without a required key has only its time reported.
    QString verdict;
    if (body.isEmpty())
        verdict = QStringLiteral("not checked (no feed fetched)");
    else if (!signature)
        verdict = key.isRequired() ? QStringLiteral("does not hold (none)")
                                   : QStringLiteral("none (not checked: no public key)");
    else if (!key.isRequired())
        verdict = QStringLiteral("not checked (no public key), signed %1")
                      .arg(signingTimeText(signature->time()));
    else if (signature->holds(body, key.publicKey()))
        verdict = QStringLiteral("holds, signed %1").arg(signingTimeText(signature->time()));
    else
        verdict = QStringLiteral("does not hold");
    print(QStringLiteral("feed signature"), verdict);

    // The helper's check runs whatever the signature verdict was; it reads the feed again as a
    // manual check would.
    HelperCheckRequest request;
    request.manual = true;
    request.feed = feed_;
    request.runningVersion = runningVersion_;
    request.language = UpdaterEngine::kLanguage.text();
    auto job = std::make_unique<HelperCheckJob>(request);
    connect(job.get(), &HelperCheckJob::finished, this, &FeedCheckTool::checked);
    job->start();
    // The job is kept by replaceJob until the next step replaces it.
    replaceJob(std::move(job));
}

// A failed check ends with FeedUnread and no offer with NothingOffered; only an offer goes on to
// the notes and the download.
void FeedCheckTool::checked(const HelperCheckResult &result)
{
    print(QStringLiteral("running version listed"),
          result.currentVersionListed ? QStringLiteral("yes") : QStringLiteral("no"));
    if (result.outcome == HelperCheckResult::Outcome::Failed) {
        print(QStringLiteral("offer"), failureText(result.failure));
        finish(FeedUnread);
        return;
    }
    if (result.outcome == HelperCheckResult::Outcome::None) {
        print(QStringLiteral("offer"), QStringLiteral("none"));
        finish(NothingOffered);
        return;
    }
    offer_ = result.offer;
    print(QStringLiteral("version"), offer_.version);
    print(QStringLiteral("address"), offer_.url);
    print(QStringLiteral("length"), QString::number(offer_.length));
    print(QStringLiteral("md5"), offer_.checksum);
    print(QStringLiteral("notes"), offer_.notes.isEmpty() ? QStringLiteral("none") : offer_.notes);
    // Without notes, the fetch is skipped and a Page result is passed straight on, so notesChecked
    // prints nothing and leaves notesHold_ as it was.
    if (offer_.notes.isEmpty()) {
        notesChecked({HelperNotesResult::Outcome::Page, HelperNotesResult::Failure::NoFailure, {}});
        return;
    }
    auto job =
        std::make_unique<HelperNotesJob>(HelperNotesRequest{offer_.notes, offer_.notesDigest});
    connect(job.get(), &HelperNotesJob::finished, this, &FeedCheckTool::notesChecked);
    job->start();
    replaceJob(std::move(job));
}

void FeedCheckTool::notesChecked(const HelperNotesResult &result)
{
    // Only an offer with notes prints a notes verdict and sets notesHold_.
    if (!offer_.notes.isEmpty()) {
        QString verdict;
        if (result.outcome == HelperNotesResult::Outcome::Page)
            verdict = UpdateSigningKey::current().isRequired()
                          ? QStringLiteral("digest holds")
                          : QStringLiteral("fetched (digest not checked: no public key)");
        else if (result.failure == HelperNotesResult::Failure::Unverified)
            verdict = QStringLiteral("digest does not hold");
        else if (result.failure == HelperNotesResult::Failure::TooLarge)
            verdict = QStringLiteral("the rebuilt page is too large");
        else
            verdict = QStringLiteral("could not be fetched");
        print(QStringLiteral("notes check"), verdict);
        notesHold_ = result.outcome == HelperNotesResult::Outcome::Page;
    }
    // The download starts whether or not the notes held; downloaded combines both results.
    HelperDownloadRequest request{offer_.version, offer_.url, offer_.length, offer_.checksum,
                                  offer_.signature};
    auto job = std::make_unique<HelperDownloadJob>(request);
    connect(job.get(), &HelperDownloadJob::finished, this, &FeedCheckTool::downloaded);
    job->start();
    replaceJob(std::move(job));
}

void FeedCheckTool::downloaded(const HelperDownloadResult &result)
{
    // A written installer has held length, MD5 and, with a key, signature; the file is removed
    // afterwards.
    if (result.outcome == HelperDownloadResult::Outcome::Written) {
        // Checked, it has served its purpose.
        QFile::remove(result.path);
        print(QStringLiteral("installer"),
              UpdateSigningKey::current().isRequired()
                  ? QStringLiteral("length, MD5 and signature hold")
                  : QStringLiteral("length and MD5 hold (signature not checked: no public key)"));
    } else {
        print(QStringLiteral("installer"), failureText(result.failure, result.code));
    }
    // Offered needs both the notes and the installer to hold; any other mix is OfferFails.
    const bool holds = notesHold_ && result.outcome == HelperDownloadResult::Outcome::Written;
    finish(holds ? Offered : OfferFails);
}

// deleteLater rather than deletion, because the old job may be the one emitting finished and still
// have frames on the stack; passing nullptr drops the last job.
void FeedCheckTool::replaceJob(std::unique_ptr<QObject> job)
{
    // The job before may be the one reporting, still on the stack.
    if (job_)
        job_.release()->deleteLater();
    job_ = std::move(job);
}

void FeedCheckTool::print(const QString &name, const QString &value)
{
    // Each line is written as UTF-8 and flushed at once, so it appears as each step ends, even
    // when standard output is a pipe.
    const QByteArray line = (name + QStringLiteral(": ") + value + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

// The status is stored now, but dropping the job and quitting are queued, so the job that reported
// returns from its call before it is released and the loop ends.
void FeedCheckTool::finish(Status status)
{
    status_ = status;
    QMetaObject::invokeMethod(
        this,
        [this] {
            replaceJob(nullptr);
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}
