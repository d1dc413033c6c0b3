// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateHelperJob.h"

#include "HelperMessageWriter.h"
#include "HelperProgram.h"
#include "platform/time/TickClock.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// What the helper may answer to `request`.
QList<HelperMessageType> answersTo(const UpdateHelperJob::Request &request)
{
    if (std::holds_alternative<HelperCheckRequest>(request))
        return {HelperMessageType::CheckResult};
    if (std::holds_alternative<HelperNotesRequest>(request))
        return {HelperMessageType::NotesResult};
    return {HelperMessageType::Progress, HelperMessageType::DownloadResult};
}

constexpr qint32 kTicksPerMinute = 60 * 60;

} // namespace

QString UpdateHelperJob::helperProgram()
{
    return HelperProgram::current().path();
}

UpdateHelperJob::Deadlines UpdateHelperJob::defaultDeadlines(const Request &request)
{
    // A check: the name lookup, a minute for the feed, and reading it. The
    // notes: a minute for the page, and rebuilding it. A download has no end
    // it must keep to (a large installer on a slow link takes hours), but the
    // helper tells each piece that arrives and gives up a link silent for a
    // minute itself.
    if (std::holds_alternative<HelperCheckRequest>(request))
        return {3 * kTicksPerMinute, 3 * kTicksPerMinute};
    if (std::holds_alternative<HelperNotesRequest>(request))
        return {2 * kTicksPerMinute, 2 * kTicksPerMinute};
    return {0, 2 * kTicksPerMinute};
}

UpdateHelperJob::UpdateHelperJob(Request request, QObject *parent)
    : UpdateHelperJob(std::move(request), helperProgram(), {}, parent)
{}

UpdateHelperJob::UpdateHelperJob(Request request, const QString &program,
                                 const QStringList &arguments, QObject *parent)
    : QObject(parent), request_(std::move(request)), program_(program), arguments_(arguments),
      deadlines_(defaultDeadlines(request_)), process_(new QProcess(this)),
      reader_(answersTo(request_))
{
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process_, &QProcess::readyReadStandardOutput, this, &UpdateHelperJob::readOutput);
    connect(process_, &QProcess::readyReadStandardError, this, &UpdateHelperJob::readErrorOutput);
    connect(process_, &QProcess::finished, this, &UpdateHelperJob::helperFinished);
    connect(process_, &QProcess::errorOccurred, this, &UpdateHelperJob::helperError);
    // The event loop does not run again after this: the helper is ended here.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            done_ = true;
            stopHelperNow();
        });
}

UpdateHelperJob::~UpdateHelperJob()
{
    // Nothing is reported from here on, not even the helper's end.
    process_->disconnect(this);
    stopHelperNow();
}

void UpdateHelperJob::start()
{
    if (started_)
        return;
    started_ = true;
    const QByteArray line = HelperMessageWriter::encode(
        std::visit([](const auto &request) -> HelperMessage { return request; }, request_));
    if (line.isEmpty()) {
        fail(Failure::Request);
        return;
    }
    timers_ = new QObject(this);
    process_->setProgram(program_);
    process_->setArguments(arguments_);
    process_->start(QIODevice::ReadWrite);
    if (done_)
        return; // it could not start
    processId_ = process_->processId();
    // Written once the helper runs; its input then stays open.
    process_->write(line);
    TickClock &clock = TickClock::current();
    lastActivity_ = clock.ticks();
    if (deadlines_.overall > 0)
        clock.callAt(TickClock::ticksAfter(lastActivity_, deadlines_.overall), timers_,
                     [this] { fail(Failure::Deadline); });
    if (deadlines_.inactivity > 0)
        clock.callAt(TickClock::ticksAfter(lastActivity_, deadlines_.inactivity), timers_,
                     [this] { checkInactivity(); });
}

void UpdateHelperJob::giveUp()
{
    done_ = true;
    stopHelper();
}

void UpdateHelperJob::readOutput()
{
    const QByteArray bytes = process_->readAllStandardOutput();
    if (done_)
        return; // after the outcome, nothing the helper says counts
    for (const HelperMessage &message : reader_.take(bytes)) {
        take(message);
        if (done_)
            return;
    }
    if (reader_.hasFailed())
        fail(Failure::Protocol);
}

void UpdateHelperJob::readErrorOutput()
{
    errorOutput_ += process_->readAllStandardError();
    if (errorOutput_.size() > kKeptErrorOutput)
        errorOutput_.remove(0, errorOutput_.size() - kKeptErrorOutput);
}

void UpdateHelperJob::take(const HelperMessage &message)
{
    lastActivity_ = TickClock::current().ticks();
    if (const auto *progress = std::get_if<HelperProgress>(&message)) {
        // Told only when more has come, and never more than the length and
        // the one byte that shows a download too long: a helper cannot keep
        // the job alive by talking.
        const qint32 length = std::get<HelperDownloadRequest>(request_).length;
        if (progress->received <= lastReceived_ ||
            progress->received > qint64(std::max(length, 0)) + 1) {
            fail(Failure::Protocol);
            return;
        }
        lastReceived_ = progress->received;
        emit this->progress(progress->received, progress->total);
        return;
    }
    done_ = true;
    stopHelper();
    if (const auto *check = std::get_if<HelperCheckResult>(&message))
        emit checkFinished(*check);
    else if (const auto *notes = std::get_if<HelperNotesResult>(&message))
        emit notesFinished(*notes);
    else if (const auto *download = std::get_if<HelperDownloadResult>(&message))
        emit downloadFinished(*download);
}

void UpdateHelperJob::helperFinished(int exitCode, QProcess::ExitStatus status)
{
    // What it wrote before it ended still counts: its result, most of all.
    readErrorOutput();
    if (!done_)
        readOutput();
    if (!done_) {
        reader_.finish();
        if (status == QProcess::CrashExit)
            fail(Failure::Crashed);
        else if (exitCode != 0)
            fail(Failure::ExitStatus);
        else if (reader_.hasFailed())
            fail(Failure::Protocol);
        else
            fail(Failure::EarlyExit);
    }
    delete timers_;
    emit helperEnded();
}

void UpdateHelperJob::helperError(QProcess::ProcessError error)
{
    // The other errors end in `finished`.
    if (error != QProcess::FailedToStart)
        return;
    fail(Failure::Start);
    delete timers_;
    emit helperEnded();
}

void UpdateHelperJob::checkInactivity()
{
    if (done_)
        return;
    TickClock &clock = TickClock::current();
    const qint32 deadline = TickClock::ticksAfter(lastActivity_, deadlines_.inactivity);
    if (TickClock::reached(clock.ticks(), deadline))
        fail(Failure::Inactivity);
    else
        clock.callAt(deadline, timers_, [this] { checkInactivity(); });
}

void UpdateHelperJob::fail(Failure failure)
{
    if (done_)
        return;
    done_ = true;
    stopHelper();
    emit failed(failure);
}

void UpdateHelperJob::stopHelper()
{
    if (process_->state() == QProcess::NotRunning)
        return;
    process_->closeWriteChannel();
    process_->terminate();
    TickClock &clock = TickClock::current();
    clock.callAt(TickClock::ticksAfter(clock.ticks(), kTerminateGraceTicks), timers_, [this] {
        if (process_->state() != QProcess::NotRunning)
            process_->kill();
    });
}

void UpdateHelperJob::stopHelperNow()
{
    delete timers_;
    if (process_->state() == QProcess::NotRunning)
        return;
    process_->closeWriteChannel();
    process_->terminate();
    if (!process_->waitForFinished(kBlockingGraceMs)) {
        process_->kill();
        process_->waitForFinished(kBlockingGraceMs);
    }
}
