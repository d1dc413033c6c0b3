// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The download of one offer on its own, with no window: on a core
// application, from a loopback server, into a temporary folder of its own.
#include "tests/support/LocalHttpServer.h"
#include "tests/support/Md5Of.h"
#include "tests/support/RecordingFileLauncher.h"
#include "tests/support/TemporaryTempFolder.h"
#include "updater/InstallerDownload.h"
#include "updater/UpdateSigningKey.h"
#include "updater/network/HttpSocket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestInstallerDownload : public QObject
{
    Q_OBJECT

private:
    RecordingFileLauncher launcher_;
    Seam<FileLauncher>::Override launcherSeam_{launcher_};
    UpdateSigningKey noKey_{QByteArray()};
    Seam<UpdateSigningKey>::Override keySeam_{noKey_};

private slots:
    void reportsItsOutcome_data()
    {
        QTest::addColumn<QString>("change"); // what differs from a right offer
        QTest::addColumn<int>("launchResult");
        QTest::addColumn<QString>("reported");
        QTest::addColumn<QString>("stored");
        QTest::newRow("right") << "" << 0 << "written install.exe, opened"
                               << "1.1";
        QTest::newRow("one byte more promised") << "length" << 0 << "failed Length 0"
                                                << "1.1";
        QTest::newRow("another checksum") << "checksum" << 0 << "failed Checksum 0"
                                          << "1.1";
        QTest::newRow("not a web address") << "url" << 0 << "failed Network 301"
                                           << "";
        QTest::newRow("launch refused") << "" << -43 << "written install.exe, failed Launch -43"
                                        << "1.1";
    }
    void reportsItsOutcome()
    {
        QFETCH(QString, change);
        QFETCH(int, launchResult);
        const TemporaryTempFolder scratch;
        QVERIFY(scratch.isValid());
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QByteArray body(5000, 'i');
        LocalHttpServer::Response response;
        response.body = body;
        server.serve(QStringLiteral("/install.exe"), response);
        launcher_.opened.clear();
        launcher_.result = launchResult;

        UpdateOffer offer{QStringLiteral("1.1"),
                          {},
                          {},
                          server.url(QStringLiteral("/install.exe")).toString(),
                          qint32(body.size()),
                          md5Of(body),
                          {}};
        if (change == QLatin1String("length"))
            offer.length += 1;
        else if (change == QLatin1String("checksum"))
            offer.checksum = md5Of("another");
        else if (change == QLatin1String("url"))
            offer.url = QStringLiteral("file:///bin/sh");
        HttpSocket socket;
        InstallerDownload download(offer, socket);
        QStringList reported;
        std::optional<InstallerDownload::Failure> failed;
        bool ended = false;
        connect(&download, &InstallerDownload::written, this, [&](const QString &path) {
            reported << QStringLiteral("written ") + QFileInfo(path).fileName();
        });
        connect(&download, &InstallerDownload::opened, this, [&] {
            reported << QStringLiteral("opened");
            ended = true;
        });
        connect(&download, &InstallerDownload::failed, this,
                [&](InstallerDownload::Failure failure, int code) {
                    static const char *const names[] = {"Network",   "Length", "Checksum",
                                                        "Signature", "Write",  "Launch"};
                    reported << QStringLiteral("failed %1 %2")
                                    .arg(QLatin1String(names[int(failure)]))
                                    .arg(code);
                    failed = failure;
                    ended = true;
                });
        download.start();
        QVERIFY(QTest::qWaitFor([&] { return ended; }, 20000));
        QCOMPARE(download.offer(), offer);
        QTEST(reported.join(QStringLiteral(", ")), "reported");
        // The window that shows a failure empties the stored version where
        // the download says so (tst_updatewindow).
        QFETCH(QString, stored);
        QCOMPARE(failed && InstallerDownload::offersAgainAfter(*failed), stored.isEmpty());
        const bool written = reported.first().startsWith(QLatin1String("written"));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
                 written ? QStringList{"install.exe"} : QStringList());
        if (written) {
            QFile file(scratch.filePath(QStringLiteral("install.exe")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == body);
        }
    }

    // Ended during the transfer, a download reports nothing more and leaves nothing.
    void endedDownloadReportsNothing()
    {
        const TemporaryTempFolder scratch;
        QVERIFY(scratch.isValid());
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response stall;
        stall.ending = LocalHttpServer::Ending::Stall;
        stall.body = QByteArray(100000, 'i');
        server.serve(QStringLiteral("/install.exe"), stall);
        HttpSocket socket;
        InstallerDownload download(
            UpdateOffer{QStringLiteral("1.1"),
                        {},
                        {},
                        server.url(QStringLiteral("/install.exe")).toString(),
                        100000,
                        md5Of(stall.body),
                        {}},
            socket);
        int reports = 0;
        qint64 received = 0;
        connect(&download, &InstallerDownload::progress, this,
                [&](qint64 bytes, qint64) { received = bytes; });
        connect(&download, &InstallerDownload::failed, this, [&] { ++reports; });
        connect(&download, &InstallerDownload::written, this, [&] { ++reports; });
        download.start();
        QTRY_COMPARE(received, 50000);
        download.end();
        QVERIFY(!socket.isActive());
        download.socketError(2);
        download.socketPageReceived();
        QTest::qWait(20);
        QCOMPARE(reports, 0);
        QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestInstallerDownload)
#include "tst_installerdownload.moc"
