// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "HelperMessage.h"
#include "HelperMessageReader.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

#include <variant>

// One job of the update helper (tavimo-update, beside the running program):
// starts the helper, writes the job's request to its input, and reads its
// output as untrusted input: by the protocol's bounds, against a deadline
// for the whole job and one for a silence between its messages, on the tick
// clock. It reports the download's progress, then the job's result or a
// failure, once. A helper that cannot start, crashes, exits before its result
// or with another status than 0, writes what is not the protocol or more than
// its bounds, or passes a deadline fails the job. The helper's input stays
// open while it works (it reads the end of its input as the timer gone);
// once the job has its outcome, is given up, is destroyed, or the
// application quits, the input is closed and the helper terminated, and
// killed if it is still there after a short grace.
class UpdateHelperJob : public QObject
{
    Q_OBJECT

public:
    using Request = std::variant<HelperCheckRequest, HelperNotesRequest, HelperDownloadRequest>;

    enum class Failure {
        Request,    // the request breaks the protocol's bounds: nothing was started
        Start,      // the helper could not be started
        Crashed,    // it ended by a signal or a crash
        ExitStatus, // it exited with another status than 0
        EarlyExit,  // it exited with 0 but gave no result
        Protocol,   // it wrote what is not the protocol, too much, or out of turn
        Deadline,   // the job took longer than its deadline
        Inactivity, // the helper was silent for longer than allowed
    };
    Q_ENUM(Failure)

    // In ticks; 0 for none.
    struct Deadlines
    {
        qint32 overall = 0;
        qint32 inactivity = 0;
    };

    // From the terminate to the kill.
    static constexpr qint32 kTerminateGraceTicks = 60;
    // The same grace where the job cannot wait on the event loop (destroyed,
    // the application quitting), in milliseconds.
    static constexpr int kBlockingGraceMs = 1000;
    // What is kept of the helper's error output: its last bytes.
    static constexpr qsizetype kKeptErrorOutput = 16 * 1024;

    // The helper: beside the running program (HelperProgram).
    static QString helperProgram();
    // Each job's deadlines: longer than the helper's own bounds on its
    // transfers (a minute for the feed and the notes, the lowest rate for the
    // installer), so that the helper reports those itself.
    static Deadlines defaultDeadlines(const Request &request);

    explicit UpdateHelperJob(Request request, QObject *parent = nullptr);
    // Runs `program` with `arguments` as the helper (tests name their own).
    UpdateHelperJob(Request request, const QString &program, const QStringList &arguments,
                    QObject *parent = nullptr);
    ~UpdateHelperJob() override;

    const Request &request() const { return request_; }
    void setDeadlines(Deadlines deadlines) { deadlines_ = deadlines; }
    Deadlines deadlines() const { return deadlines_; }

    // Starts the helper and writes the request; once only. A request that
    // breaks the protocol's bounds or a program that cannot start fails at once.
    void start();
    // Ends the helper; nothing more is reported.
    void giveUp();

    // Whether the job's outcome was reported, or the job given up.
    bool isDone() const { return done_; }
    // Whether the helper's process still exists.
    bool isHelperRunning() const { return process_->state() != QProcess::NotRunning; }
    // The last helper's process id, kept after it ended; 0 before it started.
    qint64 helperProcessId() const { return processId_; }
    // The last kKeptErrorOutput bytes the helper wrote to its error output.
    QByteArray errorOutput() const { return errorOutput_; }
    // What was wrong with the helper's output, after a Protocol failure.
    HelperMessageReader::Error protocolError() const { return reader_.error(); }

signals:
    // A download's progress.
    void progress(qint64 received, qint64 total);
    // The job's result, of the request's kind; one of these or `failed`, once.
    void checkFinished(const HelperCheckResult &result);
    void notesFinished(const HelperNotesResult &result);
    void downloadFinished(const HelperDownloadResult &result);
    void failed(UpdateHelperJob::Failure failure);
    // The helper's process has ended, after the outcome or once given up.
    void helperEnded();

private:
    void readOutput();
    void readErrorOutput();
    void take(const HelperMessage &message);
    void helperFinished(int exitCode, QProcess::ExitStatus status);
    void helperError(QProcess::ProcessError error);
    void armInactivity();
    void checkInactivity();
    void fail(Failure failure);
    // Closes the helper's input and terminates it; kills it after the grace.
    void stopHelper();
    // The same, waiting here (the event loop may not run again).
    void stopHelperNow();

    const Request request_;
    const QString program_;
    const QStringList arguments_;
    Deadlines deadlines_;
    QProcess *process_;
    HelperMessageReader reader_;
    QByteArray errorOutput_;
    qint64 processId_ = 0;
    qint64 lastReceived_ = -1;
    qint32 lastActivity_ = 0;
    bool started_ = false;
    bool done_ = false;
    // The timed checks of this run; deleted, it takes them along.
    QPointer<QObject> timers_;
};
