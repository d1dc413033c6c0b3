// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The system's file launcher on Linux: the desktop's opener is a program of
// its own, and its exit status says whether the file was opened. A stand-in
// opener on PATH exits with the status a test chooses.
#include "updater/system/FileLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestFileLauncher : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QByteArray savedPath_;

    QString file(const QString &name) const { return folder_.filePath(name); }

    // An opener that notes the file it was given, waits until the test lets it
    // go (a bounded wait), and exits with `status`.
    void installOpener(int status)
    {
        QFile script(file(QStringLiteral("bin/xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral(
                         "#!/bin/sh\n"
                         "printf '%s\\n' \"$1\" >> '%1'\n"
                         "n=0\n"
                         "while [ ! -e '%2' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
                         "exit %3\n")
                         .arg(file(QStringLiteral("opened.log")), file(QStringLiteral("go")))
                         .arg(status)
                         .toUtf8());
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    QByteArray openedLog() const
    {
        QFile log(file(QStringLiteral("opened.log")));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    void letOpenerGo() const
    {
        QFile go(file(QStringLiteral("go")));
        go.open(QIODevice::WriteOnly);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("bin")));
        savedPath_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(file(QStringLiteral("bin"))) + ':' + savedPath_);
    }
    void cleanupTestCase() { qputenv("PATH", savedPath_); }
    void init()
    {
        QFile::remove(file(QStringLiteral("go")));
        QFile::remove(file(QStringLiteral("opened.log")));
        QFile::remove(file(QStringLiteral("bin/xdg-open")));
    }

    void reportsTheOpenersExitStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("opened") << 0;
        QTest::newRow("no handler for the file") << 3;
        QTest::newRow("handler failed") << 4;
    }
    void reportsTheOpenersExitStatus()
    {
        QFETCH(int, status);
        installOpener(status);
        const QString installer = file(QStringLiteral("install.exe"));

        std::optional<int> code;
        QObject context;
        FileLauncher::system().open(installer, &context, [&](int result) { code = result; });
        // The opener runs on its own while the event loop goes on.
        QTRY_COMPARE(openedLog(), QFile::encodeName(installer) + '\n');
        QTest::qWait(100);
        QVERIFY(!code.has_value());

        letOpenerGo();
        QTRY_VERIFY(code.has_value());
        QCOMPARE(*code, status);
    }

    void noOpenerIsAnError()
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(file(QStringLiteral("bin"))));
        std::optional<int> code;
        QObject context;
        FileLauncher::system().open(file(QStringLiteral("install.exe")), &context,
                                    [&](int result) { code = result; });
        QVERIFY(!code.has_value());
        const bool answered = QTest::qWaitFor([&] { return code.has_value(); }, 10000);
        qputenv("PATH", path);
        QVERIFY(answered);
        QCOMPARE(*code, FileLauncher::kCouldNotOpen);
    }

    void noAnswerAfterTheAskerIsGone()
    {
        installOpener(0);
        bool answered = false;
        auto context = std::make_unique<QObject>();
        FileLauncher::system().open(file(QStringLiteral("install.exe")), context.get(),
                                    [&](int) { answered = true; });
        QTRY_VERIFY(!openedLog().isEmpty());
        context.reset();
        letOpenerGo();
        // The opener's end is still heard (its process is let go) but not told.
        QVERIFY(!QCoreApplication::instance()->findChildren<QProcess *>().isEmpty());
        QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess *>().isEmpty());
        QTest::qWait(50);
        QVERIFY(!answered);
    }
};

QTEST_GUILESS_MAIN(TestFileLauncher)
#include "tst_filelauncher.moc"
