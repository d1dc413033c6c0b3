// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// A check for updates against a name server that never answers: the window's
// event loop keeps turning while the system's resolver waits, and the check
// ends as it does for a host that does not resolve. Runs inside
// in_private_resolver.sh, which makes 127.0.0.1 the only name server; this
// test plays it, reading every query and answering none.
#include "tests/support/FakeSparkleLoader.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TemporaryConfigHome.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/network/NameResolver.h"
#include "updater/ui/UpdaterEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

namespace {

const QString kFeedUrl = QStringLiteral("http://updates.tavimo.test/Updates/Tavimo/appcast.xml");
const QString kNoConnection = QStringLiteral("No Internet connection available.");

// Reads the queries sent to 127.0.0.1:53 and never answers.
class SilentNameServer : public QObject
{
public:
    bool listen()
    {
        connect(&socket_, &QUdpSocket::readyRead, this, [this] {
            while (socket_.hasPendingDatagrams()) {
                socket_.receiveDatagram();
                ++queries;
            }
        });
        return socket_.bind(QHostAddress(QHostAddress::LocalHost), 53);
    }

    int queries = 0;

private:
    QUdpSocket socket_;
};

} // namespace

class TestSilentNameServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qgetenv("TAVIMO_IN_PRIVATE_RESOLVER") != "1")
            QSKIP("runs only inside in_private_resolver.sh");
        QFile resolvConf(QStringLiteral("/etc/resolv.conf"));
        QVERIFY(resolvConf.open(QIODevice::ReadOnly));
        QVERIFY(resolvConf.readAll().startsWith("nameserver 127.0.0.1\n"));
        QVERIFY(server_.listen());
    }

    void init()
    {
        configHome_ = std::make_unique<TemporaryConfigHome>();
        UpdaterEngine::checker().reset();
        box_.messages.clear();
        server_.queries = 0;
    }

    void cleanup() { UpdaterEngine::checker().reset(); }

    void loopKeepsTurningWhileTheNameServerIsSilent_data()
    {
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("launch check") << false << QStringList();
        QTest::newRow("user-asked check") << true << QStringList{kNoConnection};
    }
    void loopKeepsTurningWhileTheNameServerIsSilent()
    {
        QFETCH(bool, manual);
        QFETCH(QStringList, messages);
        Seam<SparkleLoader>::Override loaderOverride(loader_);
        Seam<MessageBox>::Override boxOverride(box_);

        // A window the user sees, redrawn at every turn of the loop.
        QLabel count;
        count.show();
        int turns = 0;
        int turnsAtQuery = -1;
        qint64 longestGapMs = 0;
        QElapsedTimer sinceTurn;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            longestGapMs = turnsAtQuery >= 0 ? qMax(longestGapMs, sinceTurn.restart())
                                             : (sinceTurn.restart(), 0);
            ++turns;
            if (turnsAtQuery < 0 && server_.queries > 0)
                turnsAtQuery = turns;
            count.setNum(turns);
        });
        ticker.start(10);
        sinceTurn.start();

        QElapsedTimer sinceStart;
        sinceStart.start();
        if (manual) {
            UpdaterEngine::Configure(kFeedUrl);
            UpdaterEngine::CheckForUpdates();
        } else {
            UpdaterEngine::setSecondLaunchFlag(true);
            UpdaterEngine::Init(kFeedUrl);
        }
        // The check is under way, waiting for the resolver, and the query
        // reaches the silent server while the loop goes on turning.
        QVERIFY(UpdaterEngine::checker().isResolving());
        QVERIFY(box_.messages.isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return turnsAtQuery >= 0; }, 30000));
        QVERIFY(UpdaterEngine::checker().isResolving());

        // The resolver gives up; the check ends as for a name that does not resolve.
        QVERIFY(QTest::qWaitFor([] { return !UpdaterEngine::checker().isResolving(); }, 60000));
        const int turnsAtAnswer = turns;
        const qint64 answerMs = sinceStart.elapsed();
        QTRY_COMPARE(box_.messages, messages);
        QVERIFY(!UpdaterEngine::checker().updatesocket());
        QCOMPARE(count.text(), QString::number(turns));
        // Many turns went by between the query and the answer: the resolver's
        // wait held nothing.
        QVERIFY2(turnsAtAnswer - turnsAtQuery >= 10,
                 qPrintable(QStringLiteral("%1 turns").arg(turnsAtAnswer - turnsAtQuery)));
        qInfo("resolver gave up after %lld ms; %d turns of the loop meanwhile, longest gap %lld ms",
              answerMs, turnsAtAnswer, longestGapMs);
    }

    // The program quits at once while its resolver still waits: quitting
    // never waits for the name server either. Told apart by order alone: a
    // lookup of the same name, started here before the program was, has not
    // been given up when the program has ended.
    void quittingDoesNotWaitForTheResolver()
    {
        bool answered = false;
        QObject context;
        NameResolver::system().lookup(QStringLiteral("updates.tavimo.test"), &context,
                                      [&](const QString &) { answered = true; });
        QVERIFY(QTest::qWaitFor([&] { return server_.queries > 0; }, 30000));
        const int queriesBefore = server_.queries;

        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TAVIMO_QUIT_DURING_CHECK));
        QVERIFY(program.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return program.canReadLine(); }, 30000));
        QCOMPARE(program.readLine(), QByteArray("checking\n"));
        // Its own query has reached the silent server.
        QVERIFY(QTest::qWaitFor([&] { return server_.queries > queriesBefore; }, 30000));
        QVERIFY(!answered);

        program.write("quit\n");
        QVERIFY(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning || answered; },
                                60000));
        QVERIFY2(!answered, "the program ended only after the resolver gave up");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAll(), QByteArray());
        QVERIFY(QTest::qWaitFor([&] { return answered; }, 60000));
    }

private:
    SilentNameServer server_;
    std::unique_ptr<TemporaryConfigHome> configHome_;
    FakeSparkleLoader loader_;
    RecordingMessageBox box_;
};

QTEST_MAIN(TestSilentNameServer)
#include "tst_silentnameserver.moc"
