// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// However the program ends while an installer is downloading (File > Quit,
// Ctrl+Q, its main window closed, SIGTERM, SIGINT, SIGHUP), it ends cleanly
// and leaves nothing in the temporary folder. The real program answers the
// three signals by quitting with status 0, as File > Quit does.
#include "tests/support/LocalHttpServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// Whether the process `pid` catches `signalNumber`: its handler is in place.
bool catches(qint64 pid, int signalNumber)
{
    // Reads the caught-signal mask from /proc. Signal n is bit n−1 of the hexadecimal SigCgt
    // value; SIGTERM (15), for example, is bit 14. If the file cannot be opened, as when the
    // process is gone, or has no such line, the result is false.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // mid(7) skips the seven characters of "SigCgt:" before the hexadecimal mask.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

// The files `pid` holds open in `folder` without a name there.
int unnamedFilesOf(qint64 pid, const QString &folder)
{
    // Counts the descriptors in /proc/<pid>/fd whose link target starts with the folder followed
    // by "/#". The test takes that as the form of a file open in the folder that has no name
    // there.
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd :
         descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
        if (target.startsWith(folder + QStringLiteral("/#")))
            ++count;
    }
    return count;
}

} // namespace

class TestQuitDuringDownload : public QObject
{
    Q_OBJECT

private:
    // TMPDIR points the program's temporary files into the scratch folder that the test inspects.
    // The config and runtime folders are also kept in the scratch area, the offscreen platform
    // needs no display, and removing the proxy variables lets requests reach the local server
    // directly.
    QProcessEnvironment environment(const QTemporaryDir &scratch) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), scratch.filePath(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           scratch.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           scratch.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("http_proxy"));
        environment.remove(QStringLiteral("HTTP_PROXY"));
        return environment;
    }
    // The runtime folder gets owner-only permissions, the form the XDG base directory rules expect
    // for XDG_RUNTIME_DIR.
    static bool makeFolders(const QTemporaryDir &scratch)
    {
        QDir dir(scratch.path());
        return dir.mkdir(QStringLiteral("tmp")) && dir.mkdir(QStringLiteral("config")) &&
               dir.mkdir(QStringLiteral("runtime")) &&
               QFile::setPermissions(scratch.filePath(QStringLiteral("runtime")),
                                     QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private slots:
    // Rows with a command write it to the program's standard input and send no signal (0). The
    // signal rows send no command.
    void quitWhileDownloading_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("File > Quit") << QByteArray("menu") << 0;
        QTest::newRow("Ctrl+Q") << QByteArray("ctrl-q") << 0;
        QTest::newRow("main window closed") << QByteArray("close") << 0;
        QTest::newRow("SIGTERM") << QByteArray() << int(SIGTERM);
        QTest::newRow("SIGINT") << QByteArray() << int(SIGINT);
        QTest::newRow("SIGHUP") << QByteArray() << int(SIGHUP);
    }
    void quitWhileDownloading()
    {
        QFETCH(QByteArray, command);
        QFETCH(int, signalNumber);
        QTemporaryDir scratch;
        QVERIFY(makeFolders(scratch));
        const QString temporary = scratch.filePath(QStringLiteral("tmp"));
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response stall;
        // A 200000-byte body whose Stall ending keeps the download from completing, so the program
        // is still downloading when it is told to end.
        stall.body = QByteArray(200000, 'x');
        stall.ending = LocalHttpServer::Ending::Stall;
        server.serve(QStringLiteral("/install.exe"), stall);

        QProcess program;
        program.setProcessEnvironment(environment(scratch));
        // The helper is given the installer's URL and the full size it should expect.
        program.start(QStringLiteral(TAVIMO_DOWNLOAD_UNTIL_QUIT),
                      {server.url(QStringLiteral("/install.exe")).toString(),
                       QString::number(stall.body.size())});
        QVERIFY(program.waitForStarted());
        QByteArray output;
        // Collects standard output until "downloading" appears or the process stops, waiting up to
        // 20 seconds; on failure, the helper's error output is shown.
        QTRY_VERIFY2_WITH_TIMEOUT(
            (output += program.readAllStandardOutput()).contains("downloading") ||
                program.state() != QProcess::Running,
            program.readAllStandardError(), 20000);
        QVERIFY2(program.state() == QProcess::Running, program.readAllStandardError());
        // Half the installer is on disc, in a file without a name.
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(unnamedFilesOf(program.processId(), temporary), 1);

        if (signalNumber != 0) {
            // The handler must already be in place; otherwise the signal's default action would
            // end the process without the normal exit checked below.
            QVERIFY(catches(program.processId(), signalNumber));
            QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
        } else {
            // The command is sent as one line on standard input.
            program.write(command + '\n');
        }
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(program.readAllStandardOutput().contains("exited"));
        QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                           QDir::NoDotAndDotDot),
                 QStringList());
        // The helper must have closed its connection to the server once, not merely left it open.
        QTRY_COMPARE(server.closedByClient, 1);
    }

    // The program itself, as installed: each signal ends it as File > Quit does.
    void programQuitsOnSignals_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    // Waits until the installed program has its handler for the signal, because a signal sent
    // earlier would end it by the default action, not with exit code 0.
    void programQuitsOnSignals()
    {
        QFETCH(int, signalNumber);
        QTemporaryDir scratch;
        QVERIFY(makeFolders(scratch));
        QProcess program;
        program.setProcessEnvironment(environment(scratch));
        program.start(QStringLiteral(TAVIMO_EXECUTABLE), {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(catches(program.processId(), signalNumber) ||
                                     program.state() != QProcess::Running,
                                 20000);
        // Ensures that the wait above ended because the handler was in place, not because the
        // program had already exited.
        QCOMPARE(program.state(), QProcess::Running);
        QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signalNumber), 0);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestQuitDuringDownload)
#include "tst_quitduringdownload.moc"
