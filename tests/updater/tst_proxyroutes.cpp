// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Which way a feed check goes for each http_proxy value, through real
// proxies on loopback: tinyproxy (HTTP) and microsocks (SOCKS5). Each proxy
// connects onwards from an address of its own, so the feed server tells a
// proxied request from a direct one by where it comes from.
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalMicrosocks.h"
#include "tests/support/LocalTinyproxy.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TemporaryConfigHome.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/ui/UpdaterEngine.h"

#include <QTest>

#include <memory>

namespace {

const QString kFeedPath = QStringLiteral("/Updates/Tavimo/appcast.xml");
const QString kHttpProxyFrom = QStringLiteral("127.0.0.3");
const QString kSocksProxyFrom = QStringLiteral("127.0.0.2");

} // namespace

class TestProxyRoutes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TemporaryConfigHome> config_;
    std::unique_ptr<LocalTinyproxy> tinyproxy_;
    std::unique_ptr<LocalMicrosocks> microsocks_;
    RecordingMessageBox messages_;
    Seam<MessageBox>::Override messageSeam_{messages_};

private slots:
    void init()
    {
        config_ = std::make_unique<TemporaryConfigHome>();
        QVERIFY(config_->isValid());
        qunsetenv("HTTP_PROXY");
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        UpdaterEngine::checker().reset();
        messages_.messages.clear();
    }
    void cleanup()
    {
        UpdaterEngine::checker().reset();
        qunsetenv("http_proxy");
        tinyproxy_.reset();
        microsocks_.reset();
    }

    // A value with {http} or {socks} has the port of tinyproxy or microsocks
    // put in. "refused" values never reach any proxy or the server, and a
    // user-asked check says it found no update.
    void routes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("feedHost");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("route");      // http, socks, refused
        QTest::addColumn<QString>("socksAsked"); // the destination microsocks was given

        QTest::newRow("http") << "http://127.0.0.1:{http}/"
                              << "127.0.0.1" << true << "http"
                              << "";
        QTest::newRow("no scheme") << "127.0.0.1:{http}"
                                   << "127.0.0.1" << true << "http"
                                   << "";
        QTest::newRow("socks5") << "socks5://127.0.0.1:{socks}"
                                << "127.0.0.1" << true << "socks"
                                << "127.0.0.1";
        QTest::newRow("socks5, a name looked up here") << "socks5://127.0.0.1:{socks}"
                                                       << "localhost" << true << "socks"
                                                       << "127.0.0.1";
        QTest::newRow("socks5h, the name looked up by the proxy") << "socks5h://127.0.0.1:{socks}/"
                                                                  << "localhost" << true << "socks"
                                                                  << "localhost";
        QTest::newRow("socks5 with a user and password")
            << "socks5://tavimo:s3cret@127.0.0.1:{socksAuth}"
            << "127.0.0.1" << true << "socks"
            << "127.0.0.1";
        QTest::newRow("https proxy with credentials") << "https://tavimo:s3cret@127.0.0.1:{http}/"
                                                      << "127.0.0.1" << true << "refused"
                                                      << "";
        QTest::newRow("https proxy, silent check") << "https://127.0.0.1:{http}/"
                                                   << "127.0.0.1" << false << "refused"
                                                   << "";
        QTest::newRow("port past 65535") << "http://127.0.0.1:65536"
                                         << "127.0.0.1" << true << "refused"
                                         << "";
        QTest::newRow("IPv6 not closed") << "http://[::1"
                                         << "127.0.0.1" << true << "refused"
                                         << "";
        QTest::newRow("trailing junk") << "http://127.0.0.1:{http}/junk"
                                       << "127.0.0.1" << true << "refused"
                                       << "";
        QTest::newRow("junk after the port") << "http://127.0.0.1:{http}x"
                                             << "127.0.0.1" << true << "refused"
                                             << "";
        QTest::newRow("empty host") << "http://:{http}"
                                    << "127.0.0.1" << true << "refused"
                                    << "";
        QTest::newRow("empty host, silent check") << "http://:{http}"
                                                  << "127.0.0.1" << false << "refused"
                                                  << "";
        QTest::newRow("socks4") << "socks4://127.0.0.1:{socks}"
                                << "127.0.0.1" << true << "refused"
                                << "";
    }
    void routes()
    {
        QFETCH(QString, value);
        QFETCH(QString, feedHost);
        QFETCH(bool, manual);
        QFETCH(QString, route);
        QFETCH(QString, socksAsked);

        // Answers with an empty page and notes where each connection came from.
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.serve(kFeedPath, {});
        tinyproxy_ = std::make_unique<LocalTinyproxy>(config_->path());
        const quint16 httpPort = tinyproxy_->start(QStringLiteral("Bind %1\n").arg(kHttpProxyFrom));
        QVERIFY(httpPort != 0);
        microsocks_ = std::make_unique<LocalMicrosocks>(kSocksProxyFrom);
        const bool withAuth = value.contains(QLatin1String("{socksAuth}"));
        const quint16 socksPort =
            withAuth ? microsocks_->start(QStringLiteral("tavimo"), QStringLiteral("s3cret"))
                     : microsocks_->start();
        QVERIFY(socksPort != 0);
        value.replace(QLatin1String("{http}"), QString::number(httpPort));
        value.replace(QLatin1String("{socks}"), QString::number(socksPort));
        value.replace(QLatin1String("{socksAuth}"), QString::number(socksPort));
        qputenv("http_proxy", value.toUtf8());

        UpdaterEngine::Configure(
            QStringLiteral("http://%1:%2%3").arg(feedHost).arg(server.port()).arg(kFeedPath));
        UpdaterEngine::SearchUpdate(manual);
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
        UpdateHTTPSocket *socket = UpdaterEngine::checker().updatesocket();
        QTRY_VERIFY(!socket->isActive());
        if (manual)
            QTRY_COMPARE(messages_.messages,
                         QStringList{QStringLiteral("Failed to find an update.")});
        else
            QVERIFY(messages_.messages.isEmpty());

        // Never a direct connection.
        QVERIFY2(!server.connectionsFrom.contains(QStringLiteral("127.0.0.1")),
                 qPrintable(server.connectionsFrom.join(u',')));
        if (route == QLatin1String("refused")) {
            QVERIFY(socket->proxy().isRefused());
            QVERIFY(socket->endedByBounds());
            QCOMPARE(server.connectionsFrom, QStringList());
            QVERIFY2(!tinyproxy_->log().contains("Request (file descriptor"), tinyproxy_->log());
            QCOMPARE(microsocks_->log(), QByteArray());
        } else if (route == QLatin1String("http")) {
            QCOMPARE(server.connectionsFrom, QStringList{kHttpProxyFrom});
            QVERIFY(tinyproxy_->log().contains("GET http://"));
            QVERIFY(tinyproxy_->log().contains("Request (file descriptor"));
        } else {
            QCOMPARE(server.connectionsFrom, QStringList{kSocksProxyFrom});
            const QByteArray asked =
                "connected to " + socksAsked.toUtf8() + ':' + QByteArray::number(server.port());
            QTRY_VERIFY2(microsocks_->log().contains(asked), microsocks_->log());
        }
    }
};

QTEST_GUILESS_MAIN(TestProxyRoutes)
#include "tst_proxyroutes.moc"
