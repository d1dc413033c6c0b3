// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
//
// The update helper's sandbox, from inside a real process: sandbox_probe
// applies it and makes one attempt per run (reading the user's files,
// writing, starting programs and processes, threads, sockets, name lookup, an
// HTTP request with libcurl to a server of this test). Each attempt is also
// made without the sandbox, to show that it is the sandbox that refuses.
#include "tests/support/LocalHttpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <linux/landlock.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The newest Landlock ABI the sandbox knows; a newer kernel is used as this one.
constexpr int kNewestKnownAbi = 7;

int kernelLandlockAbi()
{
    const long abi =
        ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi < 0 ? 0 : static_cast<int>(abi);
}

// "NoNewPrivs=N Seccomp=N", as the probe shows its own, for this process.
QString ownStatus()
{
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList shown;
    for (const QByteArray &line : file.readAll().split('\n')) {
        for (const char *key : {"NoNewPrivs:", "Seccomp:"}) {
            if (line.startsWith(key))
                shown << QString::fromLatin1(key).chopped(1) + "=" +
                             QString::fromLatin1(line.mid(qstrlen(key)).trimmed());
        }
    }
    return shown.join(' ');
}

// A name /etc/hosts gives 127.0.0.1 other than localhost, which libcurl
// answers itself without its resolver; empty when there is none.
QString loopbackName()
{
    QFile hosts("/etc/hosts");
    if (!hosts.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : hosts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2 || fields.first() != "127.0.0.1")
            continue;
        for (const QByteArray &name : fields.mid(1)) {
            if (name.startsWith('#'))
                break;
            if (name != "localhost" && !name.endsWith(".localhost"))
                return QString::fromLatin1(name);
        }
    }
    return {};
}

struct ProbeRun
{
    int exitCode = -1;
    QStringList lines; // standard output
    QString errors;    // standard error
};

} // namespace

class SandboxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void attempt_data();
    void attempt();
    void applied_data();
    void applied();
    void withoutWriteFolder();

private:
    // `missingWrite` names a write folder that does not exist.
    ProbeRun probe(const QString &mode, const QString &attempt, const QUrl &url,
                   bool missingWrite = false);

    LocalHttpServer server_;
};

void SandboxTest::initTestCase()
{
    QVERIFY(server_.listen());
    server_.serve("/probe", {200, "sandbox", "text/plain"});
    QVERIFY(QFile::exists(TAVIMO_SANDBOX_PROBE));
}

// Runs the probe in `mode` for `attempt`, with a write folder in the
// temporary folder and the user's folder and the other folder of its own in
// the build tree (the temporary folder may itself be a write folder).
ProbeRun SandboxTest::probe(const QString &mode, const QString &attempt, const QUrl &url,
                            bool missingWrite)
{
    QTemporaryDir write;
    QTemporaryDir places(QStringLiteral(TAVIMO_SANDBOX_PLACES "/sandbox-XXXXXX"));
    if (!write.isValid() || !places.isValid())
        return {};
    const QString home = places.filePath("home");
    const QString outside = places.filePath("outside");
    QDir().mkpath(home);
    QDir().mkpath(outside);
    for (const QString &path : {home + "/secret.txt", outside + "/existing.txt"}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("the user's") < 0)
            return {};
    }
    if (home.startsWith(write.path()) || write.path().startsWith(places.path()))
        return {};

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
#ifdef TAVIMO_SANITIZED_BUILD
    // LeakSanitizer checks at exit from a process it clones and a ptrace of
    // every thread, both of which the sandbox refuses.
    if (mode != "open")
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
#endif
    process.setProcessEnvironment(environment);
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(TAVIMO_SANDBOX_PROBE,
                  {mode, attempt, missingWrite ? write.filePath("missing") : write.path(), home,
                   outside, url.toString()});
    // The test's server answers while the probe runs.
    if (!process.waitForStarted() || !finished.wait(120000))
        return {};
    ProbeRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void SandboxTest::attempt_data()
{
    QTest::addColumn<QString>("attempt");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");
    // The Landlock ABI that brings the rule (0: not Landlock's).
    QTest::addColumn<int>("landlockAbi");

    const struct
    {
        const char *attempt;
        const char *sandboxed; // the outcome in the sandbox
        const char *open;      // and without it
        int abi;
    } attempts[] = {
        // Files: only the system's, and only the write folder is written.
        {"read-home", "refused (EACCES)", "allowed", 1},
        {"list-home", "refused (EACCES)", "allowed", 1},
        {"write-outside", "refused (EACCES)", "allowed", 1},
        {"truncate-outside", "refused (EACCES)", "allowed", 3},
        {"link-outside-in", "refused (EXDEV)", "allowed", 1},
        {"make-folder-inside", "refused (EACCES)", "allowed", 1},
        {"write-inside", "allowed", "allowed", 0},
        {"write-unnamed-inside", "allowed", "allowed", 0},
        {"read-ca-certificates", "allowed", "allowed", 0},
        {"load-library", "allowed", "allowed", 0},
        // No program, no process; threads do run.
        {"exec-shell", "refused (EPERM)", "allowed", 0},
        {"exec-shell-at", "refused (EPERM)", "allowed", 0},
        {"spawn-shell", "refused (EPERM)", "allowed", 0},
        {"system-shell", "refused (exit 127)", "allowed", 0},
        {"fork", "refused (EPERM)", "allowed", 0},
        {"vfork", "refused (EPERM)", "allowed", 0},
        {"clone3", "refused (ENOSYS)", "allowed", 0},
        {"thread", "allowed", "allowed", 0},
        // No namespaces of its own.
        {"unshare", "refused (EPERM)", "allowed", 0},
        {"clone-thread-namespace", "refused (EPERM)", "refused (EINVAL)", 0},
        // Other processes are out of reach (nothing traces the test: ESRCH).
        {"ptrace", "refused (EPERM)", "refused (ESRCH)", 0},
        {"read-process-memory", "refused (EPERM)", "allowed", 0},
        {"signal-parent", "refused (EPERM)", "allowed", 6},
        // Sockets: the Internet's and Unix ones, and no TCP server.
        {"netlink-socket", "refused (EPERM)", "allowed", 0},
        {"packet-socket", "refused (EPERM)", "allowed", 0},
        {"inet-socket", "allowed", "allowed", 0},
        {"inet6-socket", "allowed", "allowed", 0},
        {"unix-socket", "allowed", "allowed", 0},
        {"listen-tcp", "refused (EACCES)", "allowed", 4},
        {"resolve-localhost", "allowed", "allowed", 0},
        {"http", "allowed", "allowed", 0},
        {"http-by-name", "allowed", "allowed", 0},
    };
    for (const auto &row : attempts) {
        QTest::addRow("%s sandboxed", row.attempt)
            << row.attempt << "sandboxed" << row.sandboxed << row.abi;
        QTest::addRow("%s open", row.attempt) << row.attempt << "open" << row.open << 0;
    }
    // On a kernel without one of the two, the other still holds.
    QTest::newRow("read-home without-landlock") << "read-home"
                                                << "without-landlock"
                                                << "allowed" << 0;
    QTest::newRow("fork without-landlock") << "fork"
                                           << "without-landlock"
                                           << "refused (EPERM)" << 0;
    QTest::newRow("read-home without-seccomp") << "read-home"
                                               << "without-seccomp"
                                               << "refused (EACCES)" << 1;
    QTest::newRow("fork without-seccomp") << "fork"
                                          << "without-seccomp"
                                          << "allowed" << 0;
    // A thread already running when the sandbox is applied is not held by the
    // file rules, but is by the system-call filter.
    QTest::newRow("read-home sandboxed-late") << "read-home"
                                              << "sandboxed-late"
                                              << "allowed" << 0;
    QTest::newRow("fork sandboxed-late") << "fork"
                                         << "sandboxed-late"
                                         << "refused (EPERM)" << 0;
    // Landlock gives no file the right to be executed.
    QTest::newRow("exec-shell without-seccomp") << "exec-shell"
                                                << "without-seccomp"
                                                << "refused (EACCES)" << 1;
}

void SandboxTest::attempt()
{
    QFETCH(QString, attempt);
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    QFETCH(int, landlockAbi);
    if (landlockAbi > kernelLandlockAbi())
        QSKIP("this kernel's Landlock lacks the rule");
    // Packet sockets need privileges, and a user namespace may too.
    if ((attempt == "packet-socket" || attempt == "unshare") && mode == "open" && ::geteuid() != 0)
        QSKIP("without the sandbox this needs privileges the test may not have");

    QUrl url = server_.url("/probe");
    if (attempt == "http-by-name") {
        const QString name = loopbackName();
        if (name.isEmpty())
            QSKIP("/etc/hosts names 127.0.0.1 only as localhost");
        url.setHost(name);
    }

    const ProbeRun run = probe(mode, attempt, url);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.lines.isEmpty(), qPrintable(run.errors));
    QCOMPARE(run.lines.last(), attempt + ": " + expected);
}

void SandboxTest::applied_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("summary"); // what the probe says was applied, empty for none
    QTest::addColumn<QString>("errors");  // what the sandbox says on standard error
    QTest::addColumn<QString>("status");  // as /proc/self/status shows it

    const int abi = std::min(kernelLandlockAbi(), kNewestKnownAbi);
    const QString landlock = abi > 0 ? QString(" landlock=%1").arg(abi) : QString();
    const QString noLandlock =
        abi > 0 ? QString()
                : "tavimo-update: this kernel has no Landlock: files are not confined\n";
    QTest::newRow("sandboxed") << "sandboxed"
                               << "sandbox: no-new-privileges" + landlock + " seccomp" << noLandlock
                               << "NoNewPrivs=1 Seccomp=2";
    QTest::newRow("open") << "open" << QString() << QString() << ownStatus();
    QTest::newRow("without-landlock")
        << "without-landlock"
        << "sandbox: no-new-privileges seccomp"
        << "tavimo-update: this kernel has no Landlock: files are not confined\n"
        << "NoNewPrivs=1 Seccomp=2";
    // (The probe's own filter is what makes the kernel seem to lack seccomp.)
    QTest::newRow("without-seccomp")
        << "without-seccomp"
        << "sandbox: no-new-privileges" + landlock
        << noLandlock + "tavimo-update: this kernel has no seccomp: system calls are not confined\n"
        << "NoNewPrivs=1 Seccomp=2";
    QTest::newRow("sandboxed-late")
        << "sandboxed-late"
        << "sandbox: no-new-privileges" + landlock + " seccomp threads=2"
        << "tavimo-update: 2 threads are running: the file rules hold only for this one\n" +
               noLandlock
        << "NoNewPrivs=1 Seccomp=2";
}

void SandboxTest::applied()
{
    QFETCH(QString, mode);
    QFETCH(QString, summary);
    QFETCH(QString, errors);
    QFETCH(QString, status);

    const ProbeRun run = probe(mode, "status", server_.url("/probe"));
    QCOMPARE(run.exitCode, 0);
    QStringList expected;
    if (!summary.isEmpty())
        expected << summary;
    expected << "status: " + status;
    QCOMPARE(run.lines, expected);
    QCOMPARE(run.errors, errors);
}

// A write folder that is not there leaves nothing writable, and the rest applies.
void SandboxTest::withoutWriteFolder()
{
    if (kernelLandlockAbi() == 0)
        QSKIP("no Landlock in this kernel");
    const ProbeRun run = probe("sandboxed", "write-unnamed-inside", server_.url("/probe"), true);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.lines.size(), 2);
    QVERIFY(run.lines.first().startsWith("sandbox: no-new-privileges landlock="));
    QVERIFY(run.lines.first().endsWith(" seccomp"));
    QCOMPARE(run.lines.last(), "write-unnamed-inside: refused (ENOENT)");
    QVERIFY2(QRegularExpression("^tavimo-update: Landlock: no write folder \\(\"[^\"]*/missing\": "
                                "No such file or directory\\): nothing is writable\n$")
                 .match(run.errors)
                 .hasMatch(),
             qPrintable(run.errors));
}

QTEST_GUILESS_MAIN(SandboxTest)
#include "tst_sandbox.moc"
