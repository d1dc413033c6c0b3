// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The feed fetch against real servers on loopback: a small HTTP server, and
// tinyproxy in front of it.
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalTinyproxy.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TemporaryConfigHome.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/ui/UpdaterEngine.h"

#include <QFile>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Every FeedServer answers this path, and the tests build the request lines they expect from it,
// so a change here moves both sides together.
const QString kFeedPath = QStringLiteral("/Updates/Tavimo/appcast.xml");

// A server on 127.0.0.1 that answers the feed's address with `ending`: by
// default an empty page.
struct FeedServer : LocalHttpServer
{
    // The ending chooses how the answer finishes: Complete gives a whole empty page, Silent never
    // answers, and Endless keeps sending body bytes.
    explicit FeedServer(Ending ending = Ending::Complete)
    {
        Response response;
        response.contentType = "application/rss+xml";
        response.ending = ending;
        serve(kFeedPath, response);
    }
    // Every test calls this after listen(), so the URL carries the port that was actually bound.
    QString feedUrl() const { return url(kFeedPath).toString(); }
};

} // namespace

// Each test gets a fresh configuration home and proxy-free environment from init(), and the shared
// update checker is reset on both sides so a socket from one test never reaches the next.
class TestFeedFetch : public QObject
{
    Q_OBJECT

private slots:
    // Both spellings of the proxy variables are cleared, because an inherited proxy would send
    // every request away from the loopback server and break the direct-path assertions.
    void init()
    {
        configHome_ = std::make_unique<TemporaryConfigHome>();
        QVERIFY(configHome_->isValid());
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        qunsetenv("no_proxy");
        qunsetenv("NO_PROXY");
        UpdaterEngine::checker().reset();
        box_.messages.clear();
    }

    // Only the lowercase variables are cleared here because those are the only ones the tests set,
    // and the checker is reset before the proxy stops.
    void cleanup()
    {
        UpdaterEngine::checker().reset();
        qunsetenv("http_proxy");
        qunsetenv("no_proxy");
        stopProxy();
    }

    void launchCheckFetchesTheFeed()
    {
        FeedServer server;
        QVERIFY(server.listen());
        // The pref has to be written before Init: with it Init starts a check by itself, while
        // userCheckFetchesTheFeed shows that without it Init sends nothing.
        UpdaterEngine::SavePrefValue(QStringLiteral("SecondLaunchFlag"), QStringLiteral("true"));

        UpdaterEngine::Init(server.feedUrl());

        QTRY_COMPARE(server.requestHeads.size(), 1);
        const QByteArray request = server.requestHeads.constFirst();
        // The launch check sends an origin-form request line for the feed path, and its Host
        // header carries the port that listen() picked.
        QVERIFY2(request.startsWith("GET " + kFeedPath.toLatin1() + " HTTP/1.1\r\n"), request);
        QVERIFY2(request.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server.port())),
                 request);
        // The launch check also receives an empty page, yet it tells the user nothing, unlike the
        // user-started check below.
        QVERIFY(box_.messages.isEmpty());
    }

    void userCheckFetchesTheFeed()
    {
        FeedServer server;
        QVERIFY(server.listen());
        UpdaterEngine::Init(server.feedUrl()); // first launch: no check
        // A stored version is set so the test can see that a user check clears it.
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("1.5"));

        UpdaterEngine::CheckForUpdates();

        // The request follows the resolver's answer.
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
        QTRY_COMPARE(server.requestHeads.size(), 1);
        QVERIFY(server.requestHeads.constFirst().startsWith("GET " + kFeedPath.toLatin1()));
        // This is checked only after the request reached the server, since by then the check has
        // already cleared the stored version.
        QVERIFY(UpdaterEngine::LastUpdateVersion().isEmpty());
        // The empty page reaches the feed reader, which answers the user.
        QTRY_COMPARE(box_.messages, QStringList{QStringLiteral("Failed to find an update.")});
    }

    // The system proxy is taken from http_proxy, which has to be set before Init so the socket
    // picks it up.
    void requestGoesThroughTheSystemProxy()
    {
        FeedServer server;
        QVERIFY(server.listen());
        const quint16 proxyPort = startProxy();
        QVERIFY(proxyPort != 0);
        qputenv("http_proxy", QStringLiteral("http://127.0.0.1:%1/").arg(proxyPort).toLatin1());
        UpdaterEngine::Init(server.feedUrl());

        UpdaterEngine::CheckForUpdates();
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
        // The socket's proxy host and port must match what http_proxy names, showing that the
        // variable was parsed and not ignored.
        QCOMPARE(UpdaterEngine::checker().updatesocket()->proxy().host,
                 QStringLiteral("127.0.0.1"));
        QCOMPARE(UpdaterEngine::checker().updatesocket()->proxy().port, proxyPort);

        QTRY_COMPARE(server.requestHeads.size(), 1);
        // The server's copy of the head names tinyproxy, which only a request that passed through
        // the proxy would carry.
        QVERIFY2(server.requestHeads.constFirst().contains("tinyproxy"),
                 server.requestHeads.constFirst());
        const QByteArray proxied = "GET " + server.feedUrl().toLatin1() + " HTTP/1.1";
        QTRY_VERIFY2(proxyLog().contains(proxied), proxyLog());
    }

    // tinyproxy with Basic authentication on: the user name and password of
    // http_proxy reach the proxy, and the feed arrives through it; without them
    // the proxy refuses (407) and nothing reaches the server. A host in no_proxy
    // is reached directly.
    void proxyWithUserAndPassword_data()
    {
        QTest::addColumn<QString>("credentials"); // as written in http_proxy
        QTest::addColumn<QByteArray>("noProxy");
        QTest::addColumn<bool>("proxyAsked");
        QTest::addColumn<int>("requests"); // that reach the server
        QTest::addColumn<bool>("proxied");
        QTest::newRow("user and password") << "tavimo:s3cret@" << QByteArray() << true << 1 << true;
        // tinyproxy takes only letters, digits and "-._" in a password.
        QTest::newRow("percent-encoded")
            << "t%61vimo:s3%63ret@" << QByteArray() << true << 1 << true;
        // A wrong password still asks the proxy, so its log shows the request line, but the proxy
        // refuses it and nothing reaches the server.
        QTest::newRow("wrong password") << "tavimo:wrong@" << QByteArray() << true << 0 << false;
        QTest::newRow("no credentials") << "" << QByteArray() << true << 0 << false;
        // The server's own address is listed, so the proxy is skipped even though http_proxy is
        // set, and the request arrives direct without the tinyproxy mark.
        QTest::newRow("server in no_proxy")
            << "" << QByteArray("localhost,127.0.0.1") << false << 1 << false;
        QTest::newRow("every host in no_proxy") << "" << QByteArray("*") << false << 1 << false;
        QTest::newRow("other hosts in no_proxy")
            << "tavimo:s3cret@" << QByteArray("localhost,127.0.0.2,example") << true << 1 << true;
    }
    void proxyWithUserAndPassword()
    {
        QFETCH(QString, credentials);
        QFETCH(QByteArray, noProxy);
        QFETCH(bool, proxyAsked);
        QFETCH(int, requests);
        QFETCH(bool, proxied);
        FeedServer server;
        QVERIFY(server.listen());
        // This line turns on Basic authentication in tinyproxy, and only the credentials of the
        // "user and password" row match it.
        const quint16 proxyPort = startProxy(QStringLiteral("BasicAuth tavimo s3cret\n"));
        QVERIFY(proxyPort != 0);
        qputenv("http_proxy", QStringLiteral("http://%1%2:%3/")
                                  .arg(credentials, QStringLiteral("127.0.0.1"))
                                  .arg(proxyPort)
                                  .toLatin1());
        // Rows without a list use a null QByteArray and leave no_proxy unset, which is not the
        // same as setting it to an empty value.
        if (!noProxy.isNull())
            qputenv("no_proxy", noProxy);
        UpdaterEngine::Configure(server.feedUrl());

        UpdaterEngine::CheckForUpdates();
        // Either way the user hears that no update was found: the page is
        // empty, or it is the proxy's refusal.
        QTRY_COMPARE(box_.messages, QStringList{QStringLiteral("Failed to find an update.")});
        // The request count is compared after the message arrives, because the message only comes
        // once the attempt has ended.
        QCOMPARE(server.requestHeads.size(), requests);
        if (requests > 0) {
            const QByteArray request = server.requestHeads.constFirst();
            QVERIFY2(request.contains("tinyproxy") == proxied, request);
            // The proxy's credentials never reach the server.
            QVERIFY2(!request.contains("Proxy-Authorization"), request);
        }
        const QByteArray viaProxy = "GET " + server.feedUrl().toLatin1() + " HTTP/1.1";
        // Refused rows expect the request line in the log too, so proxyAsked tells apart asking
        // the proxy from getting through it.
        QCOMPARE(proxyLog().contains(viaProxy), proxyAsked);
    }

    void newCheckAbandonsTheOneInFlight()
    {
        // A Silent server never answers, so the first check stays in flight until something
        // abandons it.
        FeedServer server(LocalHttpServer::Ending::Silent);
        QVERIFY(server.listen());
        UpdaterEngine::Init(server.feedUrl());

        UpdaterEngine::CheckForUpdates();
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
        // A QPointer lets the test see the first socket being deleted without holding a dangling
        // pointer.
        const QPointer<UpdateHTTPSocket> first = UpdaterEngine::checker().updatesocket();
        QTRY_COMPARE(server.requestHeads.size(), 1);
        // The abandon happens inside this call, synchronously, so the very next line can already
        // see no socket.
        UpdaterEngine::CheckForUpdates();

        // The first check ends at once, before the second one's name is resolved.
        QVERIFY(!UpdaterEngine::checker().updatesocket());
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
        QVERIFY(UpdaterEngine::checker().updatesocket() != first);
        QTRY_COMPARE(server.requestHeads.size(), 2);
        // Exactly one client-side close is expected, from the abandoned connection, while the
        // second one stays open and active.
        QTRY_COMPARE(server.closedByClient, 1);
        QTRY_VERIFY(first.isNull());
        QVERIFY(UpdaterEngine::checker().updatesocket()->isActive());
    }

    // A body that never ends is cut off after the socket's bound, the
    // connection dropped, and the page handed on as cut off.
    void endlessFeedIsCutOff()
    {
        // The Endless server stops by itself only at kEndlessBound, so the socket's own bound has
        // to end the transfer first.
        FeedServer server(LocalHttpServer::Ending::Endless);
        QVERIFY(server.listen());
        UpdaterEngine::Init(server.feedUrl());

        UpdaterEngine::CheckForUpdates();
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
        UpdateHTTPSocket &socket = *UpdaterEngine::checker().updatesocket();
        // On loopback the whole bound may arrive before a listener could be
        // connected here: what the socket holds and what the reader said tell.
        QTRY_VERIFY_WITH_TIMEOUT(!socket.isActive(), 60000);
        QVERIFY(socket.bodyTruncated());
        QVERIFY(!socket.endedByBounds());
        // The socket keeps exactly one byte past its bound, which is how it tells a cut-off body
        // from one that fits: with a bound of 1000 it holds 1001 bytes.
        QCOMPARE(socket.bodySize(), socket.maximumBodySize() + 1);
        // The page reached the feed reader, which could not read it.
        QCOMPARE(box_.messages, QStringList{QStringLiteral("Failed to find an update.")});
        QTRY_COMPARE(server.closedByClient, 1);
        // The server stopped short of its own bound, so it was the client's close that ended the
        // stream.
        QVERIFY(server.endlessBytesSent < LocalHttpServer::kEndlessBound);
    }

    // A body the socket does not keep arrives only in pieces, through the
    // progress signal, and the page comes empty; the length bound still holds.
    void unkeptBodyArrivesInPieces_data()
    {
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("truncated");
        // A bound equal to the body size lets it all through, while a bound of 120000 stops at
        // 120001 bytes, one past it, and marks the body as truncated.
        QTest::newRow("whole") << qint64(300000) << qint64(300000) << false;
        QTest::newRow("cut off after the bound") << qint64(120000) << qint64(120001) << true;
    }
    void unkeptBodyArrivesInPieces()
    {
        QFETCH(qint64, bound);
        QFETCH(qint64, expected);
        QFETCH(bool, truncated);
        LocalHttpServer server;
        QVERIFY(server.listen());
        QByteArray body;
        // The lines are numbered so that no stretch repeats, so comparing prefixes would catch
        // lost or reordered pieces; the body is then trimmed to exactly 300000 bytes.
        for (int i = 0; body.size() < 300000; ++i)
            body += "piece " + QByteArray::number(i) + '\n';
        body.truncate(300000);
        LocalHttpServer::Response response;
        response.body = body;
        server.serve(QStringLiteral("/file"), response);

        HttpSocket socket;
        // An unkept body reaches the caller only through receiveProgress, which is why the page
        // that follows comes empty.
        socket.setBodyKept(false);
        socket.setMaximumBodySize(bound);
        QByteArray pieces;
        bool countsAgree = true;
        connect(&socket, &HttpSocket::receiveProgress, this,
                [&](qint64 received, qint64, const QByteArray &piece) {
                    pieces += piece;
                    countsAgree = countsAgree && received == pieces.size();
                });
        // Starting at -1 tells "no page yet" apart from the expected page of zero bytes.
        qint64 pageBody = -1;
        connect(&socket, &HttpSocket::pageReceived, this,
                [&](const QUrl &, int, const HttpSocket::Headers &, const QByteArray &content) {
                    pageBody = content.size();
                });
        socket.get(server.url(QStringLiteral("/file")));

        QTRY_VERIFY(pageBody >= 0);
        QCOMPARE(pageBody, 0);
        QVERIFY(countsAgree);
        QCOMPARE(pieces.size(), expected);
        QVERIFY(pieces == body.left(expected));
        QCOMPARE(socket.bodySize(), expected);
        QCOMPARE(socket.bodyTruncated(), truncated);
    }

    // Redirects are followed to web addresses only, a few dozen at most; the
    // page is the last answer's, with its own headers. A redirect without a
    // Location is an answer like any other.
    void redirects_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("location"); // {port} is the server's
        QTest::addColumn<int>("pageStatus");      // 0: no page
        QTest::addColumn<int>("failure");         // -1: no error
        QTest::addColumn<int>("requests");
        QTest::newRow("relative") << QByteArray("302 Found") << QByteArray("/target") << 200 << -1
                                  << 2;
        QTest::newRow("absolute") << QByteArray("301 Moved Permanently")
                                  << QByteArray("http://127.0.0.1:{port}/target") << 200 << -1 << 2;
        // A relative reference with no leading slash resolves against /start to /target.
        QTest::newRow("see other")
            << QByteArray("303 See Other") << QByteArray("target") << 200 << -1 << 2;
        QTest::newRow("permanent")
            << QByteArray("308 Permanent Redirect") << QByteArray("/target") << 200 << -1 << 2;
        // A non-web scheme ends the fetch with ProtocolUnknownError, and the redirect is never
        // followed, so only one request is made.
        QTest::newRow("to ftp") << QByteArray("302 Found")
                                << QByteArray("ftp://127.0.0.1:{port}/target") << 0
                                << int(QNetworkReply::ProtocolUnknownError) << 1;
        QTest::newRow("to a file") << QByteArray("302 Found") << QByteArray("file:///etc/passwd")
                                   << 0 << int(QNetworkReply::ProtocolUnknownError) << 1;
        // /start points back at itself, so the server sees the first request plus one for each
        // allowed redirect before the socket gives up.
        QTest::newRow("a loop") << QByteArray("307 Temporary Redirect") << QByteArray("/start") << 0
                                << int(QNetworkReply::TooManyRedirectsError)
                                << HttpSocket::kMaximumRedirects + 1;
        // Without a Location header the 302 is delivered as the page, with its own body and
        // headers.
        QTest::newRow("no location") << QByteArray("302 Found") << QByteArray() << 302 << -1 << 1;
    }
    void redirects()
    {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, location);
        QFETCH(int, pageStatus);
        QFETCH(int, failure);
        QFETCH(int, requests);
        LocalHttpServer server;
        QVERIFY(server.listen());
        // The port is put in before the handler is registered, and the handler captures location
        // by reference, so it writes the final value.
        location.replace("{port}", QByteArray::number(server.port()));
        server.serveRaw(QStringLiteral("/start"), [&](QTcpSocket *socket) {
            // Content-Length 5 matches the "hello" body, and X-Hop marks headers that belong only
            // to the first answer.
            QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Length: 5\r\n";
            if (!location.isEmpty())
                head += "Location: " + location + "\r\n";
            socket->write(head + "X-Hop: start\r\nConnection: close\r\n\r\nhello");
            socket->disconnectFromHost();
        });
        LocalHttpServer::Response target;
        target.body = "the target";
        server.serve(QStringLiteral("/target"), target);

        HttpSocket socket;
        int heardStatus = 0;
        QByteArray body;
        HttpSocket::Headers headers;
        QUrl pageUrl;
        // Status 0 and error -1 stand for "not heard", so the wait can end on either signal.
        int errorCode = -1;
        connect(&socket, &HttpSocket::pageReceived, this,
                [&](const QUrl &url, int code, const HttpSocket::Headers &heads,
                    const QByteArray &content) {
                    pageUrl = url;
                    heardStatus = code;
                    headers = heads;
                    body = content;
                });
        connect(&socket, &HttpSocket::error, this, [&](int code) { errorCode = code; });
        socket.get(server.url(QStringLiteral("/start")));

        QTRY_VERIFY(heardStatus != 0 || errorCode != -1);
        QCOMPARE(heardStatus, pageStatus);
        QCOMPARE(errorCode, failure);
        QCOMPARE(server.requestedPaths.size(), requests);
        if (pageStatus == 200) {
            QCOMPARE(body, QByteArray("the target"));
            QCOMPARE(pageUrl, server.url(QStringLiteral("/target")));
            // The headers come from the last answer alone, so the start hop's marker must not leak
            // into them.
            QVERIFY(!headers.contains({"X-Hop", "start"}));
        } else if (pageStatus != 0) {
            QCOMPARE(body, QByteArray("hello"));
            QVERIFY(headers.contains({"X-Hop", "start"}));
        }
    }

    // A server whose certificate is not trusted is never spoken to: the
    // transfer fails in the handshake, whatever the name in the certificate.
    void untrustedCertificateFailsTheTransfer()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString key = folder.filePath(QStringLiteral("key.pem"));
        const QString certificate = folder.filePath(QStringLiteral("certificate.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate,
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        // The test fails if key generation does not finish within 30 seconds.
        QVERIFY(openssl.waitForFinished(30'000));
        QCOMPARE(openssl.exitCode(), 0);
        QFile keyFile(key);
        QFile certificateFile(certificate);
        QVERIFY(keyFile.open(QIODevice::ReadOnly) && certificateFile.open(QIODevice::ReadOnly));
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
        configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
        QSslServer server;
        server.setSslConfiguration(configuration);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        bool requested = false;
        // readyRead on the server side fires only for decrypted data after a completed handshake,
        // so requested stays false when the client rejects the certificate.
        connect(&server, &QSslServer::pendingConnectionAvailable, this, [&] {
            QSslSocket *client = static_cast<QSslSocket *>(server.nextPendingConnection());
            connect(client, &QSslSocket::readyRead, this, [&requested] { requested = true; });
        });

        HttpSocket socket;
        int errorCode = -1;
        bool paged = false;
        connect(&socket, &HttpSocket::error, this, [&](int code) { errorCode = code; });
        connect(&socket, &HttpSocket::pageReceived, this, [&] { paged = true; });
        socket.get(QUrl(QStringLiteral("https://127.0.0.1:%1/feed").arg(server.serverPort())));

        QTRY_VERIFY(errorCode != -1 || paged);
        QVERIFY(!paged);
        QCOMPARE(errorCode, int(QNetworkReply::SslHandshakeFailedError));
        QVERIFY(!requested);
        // A handshake failure must not be reported as the socket's bound ending the transfer.
        QVERIFY(!socket.endedByBounds());
    }

    // Whoever hears a socket's signal may delete the socket there and then.
    void socketDeletedFromItsOwnSignal_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("progress") << "progress";
        QTest::newRow("page") << "page";
        QTest::newRow("error") << "error";
    }
    void socketDeletedFromItsOwnSignal()
    {
        QFETCH(QString, signal);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response response;
        // The error row cuts the connection partway through the body, so that the error signal
        // fires instead of a page.
        response.body = QByteArray(100000, 'x');
        if (signal == QLatin1String("error"))
            response.ending = LocalHttpServer::Ending::DropMidBody;
        server.serve(QStringLiteral("/file"), response);

        // The socket is created with new because a handler deletes it, and the QPointer turns null
        // when that happens.
        QPointer<HttpSocket> socket = new HttpSocket;
        QString heard;
        // Only the first signal heard is recorded, and each handler deletes the socket, which is
        // already null on any later call.
        const auto hear = [&](const QString &what) {
            if (heard.isEmpty())
                heard = what;
            delete socket;
        };
        // The progress handler is connected only in the progress row, so in the other rows the
        // first handler to delete the socket is the one under test.
        if (signal == QLatin1String("progress"))
            connect(socket, &HttpSocket::receiveProgress, this, [&] { hear(signal); });
        connect(socket, &HttpSocket::pageReceived, this, [&] { hear(QStringLiteral("page")); });
        connect(socket, &HttpSocket::error, this, [&] { hear(QStringLiteral("error")); });
        socket->get(server.url(QStringLiteral("/file")));

        QTRY_VERIFY(socket.isNull());
        QCOMPARE(heard, signal);
        // Waiting lets queued events and signals run, and they must not touch the deleted socket.
        QTest::qWait(100); // whatever Qt still delivers meets no socket
    }

private:
    // The proxy's files go under the temporary configuration home; a port of 0 means the proxy did
    // not start, and a second call replaces the running proxy.
    quint16 startProxy(const QString &extraConfig = QString())
    {
        proxy_ = std::make_unique<LocalTinyproxy>(configHome_->path());
        return proxy_->start(extraConfig);
    }
    void stopProxy() { proxy_.reset(); }
    // With no proxy running the log is empty, so log checks in direct tests fail instead of
    // crashing.
    QByteArray proxyLog() const { return proxy_ ? proxy_->log() : QByteArray(); }

    // Members are destroyed in reverse order, so proxy_ goes before the configuration home whose
    // path it was given.
    std::unique_ptr<TemporaryConfigHome> configHome_;
    std::unique_ptr<LocalTinyproxy> proxy_;
    RecordingMessageBox box_;
    // Declared after box_, this override is built after the recorder and destroyed before it; the
    // tests read the user's messages from box_.messages.
    Seam<MessageBox>::Override boxOverride_{box_};
};

// The main creates a QCoreApplication, so no display is needed to run these tests.
QTEST_GUILESS_MAIN(TestFeedFetch)
#include "tst_feedfetch.moc"
