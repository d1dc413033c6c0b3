// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// One job in a real helper process: a stand-in helper (fake_update_helper)
// that answers well or badly as it is told, on a fake tick clock, so that a
// deadline passes only where the test moves the clock past it. After every
// job the helper's process is gone.
#include "tests/support/FakeTickClock.h"
#include "updater/protocol/HelperMessageWriter.h"
#include "updater/protocol/UpdateHelperJob.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaEnum>
#include <QTest>

#include <memory>

#include <cerrno>
#include <signal.h>

namespace {

// Runs one UpdateHelperJob per test against a real child process, by default the program named by
// kFakeHelper, whose single argument picks how it answers. Each test checks what outcome, if any,
// the job reports and that the process it started is gone afterwards. The job's deadlines read the
// FakeTickClock installed by the test class, so a deadline fires only when a test calls advance.
// Real waiting is left to QTest's polling, with 20-second limits. JobRecord turns each signal of a
// job into one line of text, so a table row can state its expected result as a string.
const QString kFakeHelper = QStringLiteral(TAVIMO_FAKE_UPDATE_HELPER);

// Gone, and reaped: no process of that id exists any more.
bool processIsGone(qint64 pid)
{
    // Signal 0 only tests whether the process exists. An exited but unreaped child still holds its
    // id and kill succeeds on it, so true needs ESRCH. Any other failure, such as EPERM, counts as
    // present. A pid of 0 or less is never reported as gone.
    return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// Fills every field of a check request, so the helper's echo of it can be compared whole. The
// expected stored signing time in the result rows is this feedSigningTime plus 60.
HelperCheckRequest checkRequest()
{
    HelperCheckRequest check;
    check.manual = true;
    check.feed = QStringLiteral("https://updates.example/Updates/Tavimo/appcast.xml");
    check.runningVersion = QStringLiteral("1.0");
    check.lastUpdateVersion = QStringLiteral("0.9");
    check.feedSigningTime = 1797513600;
    check.currentVersionListed = false;
    check.language = QStringLiteral("de");
    return check;
}

// Any name other than check, notes and download, such as oversize, yields a check whose
// lastUpdateVersion is one character longer than HelperProtocol::kMaximumVersion. The oversize row
// expects the job to refuse that request without ever starting a process.
UpdateHelperJob::Request requestOf(const QString &kind)
{
    if (kind == QLatin1String("check"))
        return checkRequest();
    if (kind == QLatin1String("notes"))
        return HelperNotesRequest{QStringLiteral("https://updates.example/notes.html"),
                                  QString(64, QLatin1Char('0'))};
    if (kind == QLatin1String("download"))
        return HelperDownloadRequest{
            // The 2000 here reappears as the total in the expected progress text 2000/2000 of the
            // download rows.
            QStringLiteral("1.1"), QStringLiteral("https://updates.example/install.exe"), 2000,
            QStringLiteral("0123456789abcdef0123456789abcdef"), QString(88, QLatin1Char('S'))};
    // A version past the protocol's bound.
    HelperCheckRequest check = checkRequest();
    check.lastUpdateVersion = QString(HelperProtocol::kMaximumVersion + 1, QLatin1Char('9'));
    return check;
}

// Takes the enumerator's name from Qt's meta-object data, which QMetaEnum::fromType only accepts
// for an enum registered with Q_ENUM. Row texts such as failed Deadline depend on these names.
QString nameOf(UpdateHelperJob::Failure failure)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<UpdateHelperJob::Failure>().valueToKey(int(failure)));
}

QString nameOf(HelperMessageReader::Error error)
{
    // The error is looked up by position, so this table must list the enumerators in declaration
    // order, with None at 0.
    static const char *const names[] = {"None",        "LineTooLong", "Malformed", "WrongVersion",
                                        "UnknownType", "Unexpected",  "BadFields", "Truncated"};
    return QString::fromLatin1(names[int(error)]);
}

// What a job reported, as one line of text.
class JobRecord : public QObject
{
public:
    // Connects with this record as the context object, so the lambdas stop firing once the record
    // is destroyed. The job is held by reference and must outlive the record, which the tests
    // ensure by declaring the job first.
    explicit JobRecord(UpdateHelperJob &job) : job_(job)
    {
        connect(&job, &UpdateHelperJob::progress, this, [this](qint64 received, qint64 total) {
            ++progressCount;
            lastProgress = QStringLiteral("%1/%2").arg(received).arg(total);
        });
        // Keeps the whole result for later field checks. The text holds the outcome, version,
        // listed flag and the two stored values, with - and -1 for absent ones, e.g. check 0 1.1
        // listed=1 store=1.1,1797513660.
        connect(&job, &UpdateHelperJob::checkFinished, this, [this](const HelperCheckResult &r) {
            check = r;
            note(QStringLiteral("check %1 %2 listed=%3 store=%4,%5")
                     .arg(int(r.outcome))
                     .arg(r.offer.version)
                     .arg(r.currentVersionListed)
                     .arg(r.storeLastUpdateVersion.value_or(QStringLiteral("-")))
                     .arg(r.storeFeedSigningTime.value_or(-1)));
        });
        connect(&job, &UpdateHelperJob::notesFinished, this, [this](const HelperNotesResult &r) {
            note(QStringLiteral("notes %1 %2").arg(int(r.outcome)).arg(r.page));
        });
        connect(&job, &UpdateHelperJob::downloadFinished, this,
                [this](const HelperDownloadResult &r) {
                    // Adding the count and the last progress seen lets a row tell two progress
                    // messages from one per byte; both end at 2000/2000.
                    note(QStringLiteral("download %1 %2 after %3 progress, last %4")
                             .arg(int(r.outcome))
                             .arg(r.path)
                             .arg(progressCount)
                             .arg(lastProgress));
                });
        // For a Protocol failure the reader's error is appended, giving texts such as failed
        // Protocol Malformed. This relies on protocolError still holding that error when failed is
        // emitted.
        connect(&job, &UpdateHelperJob::failed, this, [this](UpdateHelperJob::Failure failure) {
            QString text = QStringLiteral("failed ") + nameOf(failure);
            if (failure == UpdateHelperJob::Failure::Protocol)
                text += QLatin1Char(' ') + nameOf(job_.protocolError());
            note(text);
        });
        // Counted apart from outcomes, since the helper's process can end after the outcome has
        // been reported.
        connect(&job, &UpdateHelperJob::helperEnded, this, [this] { ++ended; });
    }

    // One entry per finished or failed signal; the tests expect one entry, or none after giving up
    // or quitting.
    QStringList outcomes;
    HelperCheckResult check;
    int progressCount = 0;
    QString lastProgress;
    int ended = 0;

private:
    void note(const QString &outcome) { outcomes.append(outcome); }

    UpdateHelperJob &job_;
};

} // namespace

class TestUpdateHelperJob : public QObject
{
    Q_OBJECT

private:
    // Declared before the seam, so it is built before the override installs it and destroyed only
    // after the override is gone.
    FakeTickClock clock_;
    // Installs clock_ as the TickClock for this test object's whole life, so every job's deadlines
    // read the fake clock.
    Seam<TickClock>::Override clockSeam_{clock_};

    // Waits until the helper says that it waits, having read its request.
    static bool helperWaits(const UpdateHelperJob &job)
    {
        // Runs the event loop for up to 20 s of real time until the helper's error output holds
        // its waiting line; returns false on timeout.
        return QTest::qWaitFor([&job] { return job.errorOutput().contains("waiting\n"); }, 20000);
    }

private slots:
    // Each row names the helper's mode, the request, the program, both deadlines in ticks, how far
    // to move the clock once the helper waits, and the one expected outcome. Rows with advance 0
    // end on their own. In the hang rows, 600/0 moved by 600 gives Deadline, while 600/300 moved
    // by 300 reaches the silence bound but not the 600 one and gives Inactivity.
    void reportsOneOutcome_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("program"); // empty: the stand-in
        QTest::addColumn<int>("overall");     // the deadlines, in ticks
        QTest::addColumn<int>("inactivity");
        QTest::addColumn<int>("advance"); // ticks the clock moves once the helper waits
        QTest::addColumn<QString>("outcome");
        const QString fake;
        const QString check = QStringLiteral("check 0 1.1 listed=1 store=1.1,1797513660");
        const QString notes = QStringLiteral("notes 0 <p>Notes of "
                                             "\"https://updates.example/notes.html\": "
                                             "caf\u00e9 \U0001F600</p>\n<p>\t</p>");
        const QString download =
            QStringLiteral("download 0 /tmp/install.exe after 2 progress, last 2000/2000");
        QTest::newRow("check") << "answer"
                               << "check" << fake << 600 << 600 << 0 << check;
        QTest::newRow("notes") << "answer"
                               << "notes" << fake << 600 << 600 << 0 << notes;
        QTest::newRow("download") << "answer"
                                  << "download" << fake << 0 << 600 << 0 << download;
        QTest::newRow("result, then waits for its input to end")
            << "answer-then-wait"
            << "check" << fake << 600 << 600 << 0 << check;
        QTest::newRow("progress for every byte")
            << "flood"
            << "download" << fake << 0 << 600 << 0
            << "download 0 /tmp/install.exe after 2000 progress, last 2000/2000";
        QTest::newRow("crash") << "abort"
                               << "check" << fake << 600 << 600 << 0 << "failed Crashed";
        QTest::newRow("exit 0 without a result")
            << "early"
            << "notes" << fake << 600 << 600 << 0 << "failed EarlyExit";
        QTest::newRow("exit 3") << "exit3"
                                << "check" << fake << 600 << 600 << 0 << "failed ExitStatus";
        QTest::newRow("hang") << "hang"
                              << "check" << fake << 600 << 0 << 600 << "failed Deadline";
        QTest::newRow("hang past its silence")
            << "hang"
            << "notes" << fake << 600 << 300 << 300 << "failed Inactivity";
        QTest::newRow("stalled download")
            << "stall"
            << "download" << fake << 0 << 300 << 300 << "failed Inactivity";
        QTest::newRow("deaf to the end of its input and to SIGTERM")
            << "stubborn"
            << "check" << fake << 600 << 0 << 600 << "failed Deadline";
        QTest::newRow("garbage") << "garbage"
                                 << "check" << fake << 600 << 600 << 0
                                 << "failed Protocol Malformed";
        QTest::newRow("endless line")
            << "endless"
            << "download" << fake << 0 << 600 << 0 << "failed Protocol LineTooLong";
        QTest::newRow("half a result")
            << "partial"
            << "check" << fake << 600 << 600 << 0 << "failed Protocol Truncated";
        QTest::newRow("another job's result")
            << "other-answer"
            << "check" << fake << 600 << 600 << 0 << "failed Protocol Unexpected";
        QTest::newRow("progress to a check")
            << "progress-first"
            << "check" << fake << 600 << 600 << 0 << "failed Protocol Unexpected";
        // The job rejects backward progress while the reader itself reports no error, so the
        // record reads Protocol None.
        QTest::newRow("progress that goes back")
            << "backwards"
            << "download" << fake << 0 << 600 << 0 << "failed Protocol None";
        // A path with no program behind it must fail at Start; the process checks in the test body
        // are skipped for it.
        QTest::newRow("no such program")
            << "answer"
            << "check" << QDir::temp().filePath(QStringLiteral("no-such-helper")) << 600 << 600 << 0
            << "failed Start";
        QTest::newRow("request past its bounds")
            << "answer"
            << "oversize" << fake << 600 << 600 << 0 << "failed Request";
    }
    // Moves the clock only after the helper has read its request, then waits for the single
    // outcome. It also checks that the process ends and that no second outcome follows.
    void reportsOneOutcome()
    {
        QFETCH(QString, mode);
        QFETCH(QString, request);
        QFETCH(QString, program);
        QFETCH(int, overall);
        QFETCH(int, inactivity);
        QFETCH(int, advance);
        QFETCH(QString, outcome);
        // An empty program column selects kFakeHelper; the mode is passed as the helper's only
        // argument.
        UpdateHelperJob job(requestOf(request), program.isEmpty() ? kFakeHelper : program, {mode});
        job.setDeadlines({overall, inactivity});
        JobRecord record(job);
        job.start();
        // Waiting first means the deadline fires against a helper that has already read its
        // request and sits idle.
        if (advance > 0) {
            QVERIFY(helperWaits(job));
            clock_.advance(advance);
        }
        QTRY_COMPARE_WITH_TIMEOUT(record.outcomes.size(), 1, 20000);
        QCOMPARE(record.outcomes.first(), outcome);
        QVERIFY(job.isDone());
        if (mode == QLatin1String("stubborn")) {
            // Terminated, it stays; the kill comes after the grace.
            clock_.advance(UpdateHelperJob::kTerminateGraceTicks);
        }
        // Polled, since the process may end after the outcome was reported, and the stubborn
        // helper only after the grace period.
        QTRY_VERIFY_WITH_TIMEOUT(!job.isHelperRunning(), 20000);
        // An oversize request is refused before a process starts, so there is no process id and no
        // helperEnded signal.
        if (request == QLatin1String("oversize")) {
            QCOMPARE(job.helperProcessId(), qint64(0));
            QCOMPARE(record.ended, 0);
        } else if (program.isEmpty()) {
            QCOMPARE(record.ended, 1);
            QVERIFY(processIsGone(job.helperProcessId()));
        }
        // One outcome, whatever the helper did after it.
        QCoreApplication::processEvents();
        QCOMPARE(record.outcomes.size(), 1);
    }

    // Echo mode makes the helper write the request it read to its error output, so the comparison
    // proves the job sent exactly the encoded line.
    void sendsTheRequestAsOneLine()
    {
        HelperCheckRequest check = checkRequest();
        // A quote, an accented letter and a tab exercise the line encoding's escaping.
        check.language = QStringLiteral("fr \"\u00e9\" \t");
        UpdateHelperJob job(check, kFakeHelper, {QStringLiteral("echo")});
        JobRecord record(job);
        job.start();
        QTRY_COMPARE_WITH_TIMEOUT(record.outcomes.size(), 1, 20000);
        QCOMPARE(job.errorOutput(), HelperMessageWriter::encode(check));
        // The result carries the sent signing time plus 60, e.g. 1797513600 becomes 1797513660,
        // which shows the request's value arrived intact.
        QCOMPARE(record.check.storeFeedSigningTime, check.feedSigningTime + 60);
        QTRY_VERIFY_WITH_TIMEOUT(processIsGone(job.helperProcessId()), 20000);
    }

    void keepsTheEndOfTheErrorOutput()
    {
        UpdateHelperJob job(requestOf(QStringLiteral("notes")), kFakeHelper,
                            {QStringLiteral("error-flood")});
        JobRecord record(job);
        job.start();
        QTRY_COMPARE_WITH_TIMEOUT(record.outcomes.size(), 1, 20000);
        QVERIFY(record.outcomes.first().startsWith(QLatin1String("notes 0")));
        QTRY_COMPARE_WITH_TIMEOUT(record.ended, 1, 20000);
        // The kept error output is capped at kKeptErrorOutput and keeps the tail. Waiting for
        // helperEnded first makes sure all of it has been read before the size is compared.
        QCOMPARE(job.errorOutput().size(), UpdateHelperJob::kKeptErrorOutput);
        QVERIFY(job.errorOutput().endsWith("eeethe end of the error output\n"));
    }

    // The silence is counted from the helper's last message, not from the start.
    void silenceCountsFromTheLastMessage()
    {
        UpdateHelperJob job(requestOf(QStringLiteral("download")), kFakeHelper,
                            {QStringLiteral("stall")});
        // The overall deadline is 0, as in every download row, and only the 300-tick silence bound
        // takes part. Counted from the start, the 350 ticks below would already have failed the
        // job.
        job.setDeadlines({0, 300});
        JobRecord record(job);
        job.start();
        clock_.advance(200); // the event loop has not run: no message yet
        QVERIFY(helperWaits(job));
        QTRY_COMPARE_WITH_TIMEOUT(record.progressCount, 1, 20000);
        clock_.advance(150); // 350 since the start, 150 since the progress
        QCoreApplication::processEvents();
        QVERIFY(record.outcomes.isEmpty());
        QVERIFY(job.isHelperRunning());
        clock_.advance(150);
        // Compared without waiting: moving the fake clock to 300 ticks past the progress reports
        // the failure before advance returns.
        QCOMPARE(record.outcomes, QStringList{QStringLiteral("failed Inactivity")});
        QTRY_VERIFY_WITH_TIMEOUT(processIsGone(job.helperProcessId()), 20000);
    }

    void givingUpEndsTheHelperQuietly()
    {
        UpdateHelperJob job(requestOf(QStringLiteral("check")), kFakeHelper,
                            {QStringLiteral("hang")});
        JobRecord record(job);
        job.start();
        QVERIFY(helperWaits(job));
        // Giving up emits no outcome, yet the process still ends, reported once by helperEnded.
        job.giveUp();
        QTRY_COMPARE_WITH_TIMEOUT(record.ended, 1, 20000);
        QVERIFY(processIsGone(job.helperProcessId()));
        QVERIFY(record.outcomes.isEmpty());
    }

    void destroyingTheJobEndsTheHelper_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("ends at the end of its input") << "hang";
        QTest::newRow("deaf to it and to SIGTERM") << "stubborn";
    }
    void destroyingTheJobEndsTheHelper()
    {
        QFETCH(QString, mode);
        auto job = std::make_unique<UpdateHelperJob>(requestOf(QStringLiteral("check")),
                                                     kFakeHelper, QStringList{mode});
        job->start();
        QVERIFY(helperWaits(*job));
        const qint64 pid = job->helperProcessId();
        QVERIFY(!processIsGone(pid));
        // The destructor must end and reap the process before it returns, even in stubborn mode,
        // which ignores SIGTERM, and without the clock being moved through the grace period.
        job.reset();
        QVERIFY(processIsGone(pid));
    }

    void quittingEndsTheHelper()
    {
        UpdateHelperJob job(requestOf(QStringLiteral("download")), kFakeHelper,
                            {QStringLiteral("hang")});
        JobRecord record(job);
        job.start();
        QVERIFY(helperWaits(job));
        // What QCoreApplication::exec() emits as it returns.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        // The job acts on aboutToQuit at once: the process is gone and the job is done before
        // invokeMethod returns, and no outcome is reported.
        QVERIFY(processIsGone(job.helperProcessId()));
        QVERIFY(job.isDone());
        QVERIFY(record.outcomes.isEmpty());
    }

    void theHelperLiesBesideTheProgram()
    {
#ifdef Q_OS_WIN
        const QString name = QStringLiteral("tavimo-update.exe");
#else
        const QString name = QStringLiteral("tavimo-update");
#endif
        // The helper is expected in the running executable's folder, with the .exe suffix on
        // Windows.
        QCOMPARE(UpdateHelperJob::helperProgram(),
                 QDir(QCoreApplication::applicationDirPath()).filePath(name));
    }
};

QTEST_GUILESS_MAIN(TestUpdateHelperJob)
#include "tst_updatehelperjob.moc"
