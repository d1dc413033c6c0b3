// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Every transfer ends: a feed that trickles, a response head that never ends
// or holds thousands of lines, an installer below the lowest rate. Time runs
// on a fake tick clock that the test moves; the servers are real, on loopback.
#include "tests/support/FakeTickClock.h"
#include "tests/support/HostileHeads.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/Md5Of.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/RecordingFileLauncher.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/RecordingQuitRequest.h"
#include "tests/support/StandStillProbe.h"
#include "tests/support/TemporaryConfigHome.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/network/HttpSocket.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kFeedPath = QStringLiteral("/Updates/Tavimo/appcast.xml");

// Writes `piece` each time the client has taken the last one, without end
// (or until `bound` bytes), counting into `sent`.
void writeWithoutEnd(QTcpSocket *socket, const QByteArray &piece, qint64 *sent,
                     qint64 bound = 64 * 1024 * 1024)
{
    const auto more = [socket, piece, sent, bound] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0 &&
            *sent < bound) {
            socket->write(piece);
            *sent += piece.size();
        }
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

QByteArray headWithLength(qint64 length)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
           QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

QByteArray installerBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return bytes;
}

} // namespace

class TestTransferBounds : public QObject
{
    Q_OBJECT

private:
    FakeTickClock clock_;
    Seam<TickClock>::Override clockSeam_{clock_};
    RecordingMessageBox messages_;
    Seam<MessageBox>::Override messageSeam_{messages_};
    RecordingFileLauncher launcher_;
    Seam<FileLauncher>::Override launcherSeam_{launcher_};
    RecordingQuitRequest quit_;
    Seam<QuitRequest>::Override quitSeam_{quit_};
    std::unique_ptr<TemporaryConfigHome> config_;
    std::unique_ptr<QTemporaryDir> temporary_;

    // A user-asked (or silent) check of the feed at `server`, started.
    void startCheck(const LocalHttpServer &server, bool manual)
    {
        UpdaterEngine::Configure(server.url(kFeedPath).toString());
        UpdaterEngine::SearchUpdate(manual);
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
    }

private slots:
    void init()
    {
        config_ = std::make_unique<TemporaryConfigHome>();
        temporary_.reset();
        qunsetenv("TMPDIR");
        temporary_ = std::make_unique<QTemporaryDir>();
        qputenv("TMPDIR", QFile::encodeName(temporary_->path()));
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        UpdaterEngine::checker().reset();
        messages_.messages.clear();
        launcher_.opened.clear();
        quit_.statuses.clear();
    }
    void cleanup()
    {
        delete UpdateWindow::existing();
        UpdaterEngine::checker().reset();
    }

    // A feed that is sent one byte at a time is read while it comes, and
    // given up at the deadline: a user-asked check then says that it found
    // no update, a silent one says nothing.
    void trickledFeedEndsAtTheDeadline_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("user-asked")
            << true << QStringList{QStringLiteral("Failed to find an update.")};
        QTest::newRow("silent") << false << QStringList();
    }
    void trickledFeedEndsAtTheDeadline()
    {
        QFETCH(bool, manual);
        qint64 sent = 0;
        LocalHttpServer server;
        server.serveRaw(kFeedPath, [&sent](QTcpSocket *socket) {
            socket->write(headWithLength(1000));
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, &sent] {
                socket->write("<");
                ++sent;
            });
            timer->start(20);
        });
        QVERIFY(server.listen());
        startCheck(server, manual);

        QTRY_VERIFY(sent >= 5);
        QVERIFY(UpdaterEngine::checker().updatesocket()->isActive());
        clock_.advance(HttpSocket::kDefaultDeadlineTicks - 1);
        QVERIFY(UpdaterEngine::checker().updatesocket()->isActive());
        QVERIFY(messages_.messages.isEmpty());
        clock_.advance(1);

        QVERIFY(!UpdaterEngine::checker().updatesocket()->isActive());
        QVERIFY(UpdaterEngine::checker().updatesocket()->endedByBounds());
        QTEST(messages_.messages, "said");
        QTRY_COMPARE(server.closedByClient, 1);
    }

    // A response head that never ends, one endless line, endless lines or
    // endless wide lines sent as fast as the client takes them, or one of
    // 2 MiB sent whole, is cut at the head's bounds (a line's size, the
    // count of lines, the head's size) as it arrives, without the clock
    // moving; a body that never ends is cut at the body's bound and handed on
    // as cut off; a head that trickles is given up at the deadline (feed)
    // or the lowest rate (installer). (The release notes' transfer is the
    // update helper's, whose process ends with its job: tst_updatehelper.) Either way the
    // connection is closed at once: the server reads its end, even though a process started while
    // the transfer was open (as a link opened in the browser would be) still runs. From then on the
    // program spends no processor time on it: measured over a window of the event loop running
    // after the give-up, with a generous bound (5% of the window; it is nearly all of a processor
    // while Qt's network thread went on reading).
    void endlessHeadCostsNothingOnceGivenUp_data()
    {
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<bool>("trickled");
        QTest::addColumn<int>("failure"); // -1: a page, cut at the body's bound
        const QByteArray lines = HostileHeads::manyLines();
        // One line of 1 MiB and 10,000 more fields, then a feed, written at
        // once: the server has nothing more to say.
        const QByteArray oversizedHead = HostileHeads::oversized("<rss>");
        for (const char *transfer : {"feed", "installer"}) {
            QTest::addRow("%s, one endless line", transfer)
                << QString::fromLatin1(transfer) << QByteArray("HTTP/1.1 200 OK\r\nX-Endless: ")
                << QByteArray(16 * 1024, 'a') << false << int(QNetworkReply::ProtocolFailure);
            QTest::addRow("%s, endless lines", transfer)
                << QString::fromLatin1(transfer) << QByteArray("HTTP/1.1 200 OK\r\n") << lines
                << false << int(QNetworkReply::ProtocolFailure);
            QTest::addRow("%s, a trickled line", transfer)
                << QString::fromLatin1(transfer) << QByteArray("HTTP/1.1 200 OK\r\nX-Slow: ")
                << QByteArray(64, 'a') << true << int(QNetworkReply::TimeoutError);
            QTest::addRow("%s, endless wide lines", transfer)
                << QString::fromLatin1(transfer) << QByteArray("HTTP/1.1 200 OK\r\n")
                << "X-Wide: " + QByteArray(2000, 'w') + "\r\n"
                << false << int(QNetworkReply::ProtocolFailure);
            QTest::addRow("%s, an endless body", transfer)
                << QString::fromLatin1(transfer)
                << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n")
                << QByteArray(64 * 1024, 'x') << false << -1;
            QTest::addRow("%s, a head of 2 MiB sent whole", transfer)
                << QString::fromLatin1(transfer) << oversizedHead << QByteArray() << false
                << int(QNetworkReply::ProtocolFailure);
        }
    }
    void endlessHeadCostsNothingOnceGivenUp()
    {
        QFETCH(QString, transfer);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, piece);
        QFETCH(bool, trickled);
        QFETCH(int, failure);
        qint64 sent = 0;
        LocalHttpServer server;
        const QString path = QStringLiteral("/endless");
        QProcess child;
        server.serveRaw(path, [&](QTcpSocket *socket) {
            // The client's connection is open now, waiting for the answer.
            child.start(QStringLiteral("sleep"), {QStringLiteral("600")});
            QVERIFY(child.waitForStarted());
            socket->write(start);
            if (piece.isEmpty())
                return;
            if (!trickled) {
                writeWithoutEnd(socket, piece, &sent);
                return;
            }
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, piece, &sent] {
                socket->write(piece);
                sent += piece.size();
            });
            timer->start(20);
        });
        QVERIFY(server.listen());
        const QUrl url = server.url(path);

        HttpSocket *socket = nullptr;
        if (transfer == QLatin1String("feed")) {
            UpdaterEngine::Configure(url.toString());
            UpdaterEngine::SearchUpdate(true);
            QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
            socket = UpdaterEngine::checker().updatesocket();
        } else {
            UpdateWindow *window = UpdateWindow::instance();
            window->Init(QStringLiteral("9.9"), QString(), url.toString(), 1000,
                         md5Of(QByteArray(1000, 'x')));
            window->InstallButton->click();
            socket = window->sock;
        }
        QVERIFY(socket);
        int errorCode = -1;
        connect(socket, &HttpSocket::error, this, [&errorCode](int code) { errorCode = code; });
        QTRY_COMPARE(server.requestedPaths, QStringList{path});

        if (trickled) {
            QTRY_VERIFY(sent >= 5 * piece.size());
            QVERIFY(socket->isActive());
            clock_.advance(10 * 60 * 60);
        }
        // Cut by a bound of the head or the body, not by the clock, when it comes fast.
        QTRY_VERIFY_WITH_TIMEOUT(!socket->isActive(), 20000);
        QCOMPARE(socket->endedByBounds(), failure >= 0);
        QCOMPARE(socket->bodyTruncated(), failure < 0);
        if (transfer == QLatin1String("feed")) {
            // Its socket comes and may fail inside one turn of the loop, before
            // the test can listen: the check's answer tells instead.
            QCOMPARE(messages_.messages, QStringList{QStringLiteral("Failed to find an update.")});
        } else {
            QCOMPARE(errorCode, failure);
        }
        QCOMPARE(child.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(server.closedByClient, 1, 10000);
        child.kill();
        child.waitForFinished();

        const qint64 sentAtTheEnd = sent;
        const qint64 processorBefore = processorTimeMs();
        QElapsedTimer window;
        window.start();
        QTest::qWait(2000);
        const qint64 spent = processorTimeMs() - processorBefore;
        // A transfer still at work after its give-up would spend the whole
        // wait; the event loop's own turns stay far below (a sanitized
        // build's below its slowdown's share).
        QVERIFY2(spent * 20 < window.elapsed() * kBuildSlowdown,
                 qPrintable(QStringLiteral("%1 ms of processor time in %2 ms")
                                .arg(spent)
                                .arg(window.elapsed())));
        QCOMPARE(sent, sentAtTheEnd);
    }

    // A response head of thousands of lines, or with one line too long, is
    // never taken: the socket cuts it as it arrives, past kMaximumHeaderCount
    // or kMaximumHeaderBytes (or curl past its own bound on one line), and the
    // transfer fails at once, the clock standing still. A head within the
    // bounds gives its page at once.
    void responseHeadBounds_data()
    {
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<bool>("refused");
        QByteArray thousands;
        for (int i = 0; i < 5000; ++i)
            thousands += "X-Line-" + QByteArray::number(i) + ": v\r\n";
        QByteArray repeated;
        for (int i = 0; i < 5000; ++i)
            repeated += "X-Same: v\r\n";
        QByteArray justWithin;
        for (int i = 0; i < HttpSocket::kMaximumHeaderCount - 3; ++i)
            justWithin += "X-Line-" + QByteArray::number(i) + ": v\r\n";
        QByteArray tooManyForUs;
        for (int i = 0; i < HttpSocket::kMaximumHeaderCount; ++i)
            tooManyForUs += "X-Line-" + QByteArray::number(i) + ": v\r\n";
        QTest::newRow("thousands of lines") << thousands << true;
        QTest::newRow("one name, thousands of times") << repeated << true;
        QTest::newRow("a few more than the bound") << tooManyForUs << true;
        QTest::newRow("one long line") << "X-Long: " + QByteArray(100 * 1024, 'a') + "\r\n" << true;
        QTest::newRow("within the bounds") << justWithin << false;
    }
    void responseHeadBounds()
    {
        QFETCH(QByteArray, headers);
        QFETCH(bool, refused);
        bool written = false;
        LocalHttpServer server;
        server.serveRaw(QStringLiteral("/"), [&](QTcpSocket *socket) {
            connect(socket, &QTcpSocket::bytesWritten, socket,
                    [&written, socket] { written = socket->bytesToWrite() == 0; });
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n" +
                          headers + "\r\nbody");
        });
        QVERIFY(server.listen());
        HttpSocket socket;
        int errorCode = -1;
        QByteArray page;
        bool paged = false;
        connect(&socket, &HttpSocket::error, this, [&](int code) { errorCode = code; });
        connect(&socket, &HttpSocket::pageReceived, this,
                [&](const QUrl &, int, const HttpSocket::Headers &, const QByteArray &body) {
                    paged = true;
                    page = body;
                });
        socket.get(server.url(QStringLiteral("/")));
        QTRY_VERIFY(written);

        if (!refused) {
            QTRY_VERIFY(paged);
            QCOMPARE(page, QByteArray("body"));
            QVERIFY(!socket.endedByBounds());
            return;
        }
        QTRY_VERIFY(errorCode >= 0 || paged);
        QVERIFY(!paged);
        QVERIFY(socket.endedByBounds());
        QCOMPARE(errorCode, int(QNetworkReply::ProtocolFailure));
    }

    // The feed check says so when the head is refused.
    void feedWithThousandsOfHeaderLinesFails()
    {
        bool written = false;
        LocalHttpServer server;
        server.serveRaw(kFeedPath, [&written](QTcpSocket *socket) {
            QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n";
            for (int i = 0; i < 3000; ++i)
                head += "X-Line-" + QByteArray::number(i) + ": v\r\n";
            connect(socket, &QTcpSocket::bytesWritten, socket,
                    [&written, socket] { written = socket->bytesToWrite() == 0; });
            socket->write(head + "\r\n");
        });
        QVERIFY(server.listen());
        startCheck(server, true);
        QTRY_VERIFY(written);
        QTRY_COMPARE(messages_.messages, QStringList{QStringLiteral("Failed to find an update.")});
        QVERIFY(UpdaterEngine::checker().updatesocket()->endedByBounds());
    }

    // An installer that comes slowly but above the lowest rate is installed;
    // one that comes below it is given up with a network error. One second
    // of the fake clock passes for each piece the server sends.
    void installerRate_data()
    {
        QTest::addColumn<int>("bytesPerSecond");
        QTest::addColumn<bool>("installed");
        QTest::newRow("slow but live") << int(InstallerDownload::kMinimumDownloadRate +
                                              InstallerDownload::kMinimumDownloadRate / 2)
                                       << true;
        QTest::newRow("a trickle") << int(InstallerDownload::kMinimumDownloadRate / 2) << false;
    }
    void installerRate()
    {
        QFETCH(int, bytesPerSecond);
        QFETCH(bool, installed);
        const QByteArray body = installerBytes(160 * 1024);
        QPointer<QTcpSocket> client;
        LocalHttpServer server;
        server.serveRaw(QStringLiteral("/install.exe"), [&](QTcpSocket *socket) {
            client = socket;
            socket->write(headWithLength(body.size()));
        });
        QVERIFY(server.listen());
        UpdateWindow *window = UpdateWindow::instance();
        window->Init(QStringLiteral("9.9"), QString(),
                     server.url(QStringLiteral("/install.exe")).toString(), body.size(),
                     md5Of(body));
        window->InstallButton->click();
        QTRY_VERIFY(client);

        qint64 sent = 0;
        for (int second = 0; second < 1000 && sent < body.size() && messages_.messages.isEmpty();
             ++second) {
            const QByteArray piece = body.mid(sent, bytesPerSecond);
            client->write(piece);
            sent += piece.size();
            QTRY_VERIFY(window->sock->bodySize() == sent || !window->sock->isActive());
            clock_.advance(60);
        }

        if (installed) {
            QTRY_COMPARE(quit_.statuses, QList<int>{0});
            QCOMPARE(launcher_.opened.size(), 1);
            QVERIFY(messages_.messages.isEmpty());
        } else {
            QCOMPARE(messages_.messages,
                     QStringList{QStringLiteral("Download failed with a network error: %1")
                                     .arg(int(QNetworkReply::TimeoutError))});
            QVERIFY(sent < body.size());
            // Given up once the grace time had passed, not before.
            QVERIFY(sent >= bytesPerSecond * (InstallerDownload::kDownloadGraceTicks / 60));
            QVERIFY(launcher_.opened.isEmpty());
            QTRY_COMPARE(server.closedByClient, 1);
        }
        QCOMPARE(QDir(temporary_->path()).entryList(QDir::Files).size(), installed ? 1 : 0);
    }
};

QTEST_MAIN(TestTransferBounds)
#include "tst_transferbounds.moc"
