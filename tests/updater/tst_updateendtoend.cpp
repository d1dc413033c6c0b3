// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The whole road of one update: a feed fetched over HTTP from a server on
// 127.0.0.1, read, offered in the update window, and on Install the installer
// downloaded, checked, written to the temporary folder and opened.
#include "tests/support/Appcast.h"
#include "tests/support/FakeAppInfo.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalTinyproxy.h"
#include "tests/support/Md5Of.h"
#include "tests/support/RecordingFileLauncher.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/RecordingQuitRequest.h"
#include "tests/support/SignedFeed.h"
#include "tests/support/SigningKeyPair.h"
#include "tests/support/UpdateWindows.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/UpdateSigningKey.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kFeedPath = QStringLiteral("/Updates/Tavimo/appcast.xml");
const QString kInstallerPath = QStringLiteral("/files/Tavimo-1.1-setup.exe");
const QString kNotFound = QStringLiteral("Failed to find an update.");
const QString kTooShort =
    QStringLiteral("Failed to download file. We got less bytes than we should.");
const QString kChecksum =
    QStringLiteral("Failed to download file. The file does not match the checksum.");
const QString kSignature =
    QStringLiteral("Failed to download file. The file's signature is missing or does not match.");

QByteArray installer()
{
    QByteArray bytes;
    for (int i = 0; bytes.size() < 300000; ++i)
        bytes += "MZ installer block " + QByteArray::number(i) + '\n';
    return bytes;
}

// 1.1 to download from `download`, and the running 1.0; `extra` goes into the
// enclosure as written (the signature attribute).
QByteArray feedFor(const QUrl &download, qint64 length, const QString &md5,
                   const QByteArray &extra = QByteArray())
{
    return Appcast::feed(
        Appcast::item("1.1", {},
                      Appcast::enclosure("1.1", download.toEncoded(), length,
                                         md5.isNull() ? QByteArray() : md5.toLatin1(), extra)) +
        Appcast::item("1.0"));
}

QByteArray entityBomb()
{
    QByteArray entities = "<!ENTITY e0 \"lollollollol\">";
    for (int level = 1; level <= 12; ++level)
        entities += "<!ENTITY e" + QByteArray::number(level) + " \"" +
                    QByteArray("&e" + QByteArray::number(level - 1) + ';').repeated(10) + "\">";
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [" + entities +
           "]>\n<rss><channel><item><title>&e12;</title></item></channel></rss>\n";
}

QByteArray signatureAttribute(const QByteArray &base64)
{
    return " sparkle:edSignature=\"" + base64 + '"';
}

} // namespace

class TestUpdateEndToEnd : public QObject
{
    Q_OBJECT

private:
    FakeAppInfo app_{QStringLiteral("1.0")};
    RecordingMessageBox messages_;
    RecordingFileLauncher launcher_;
    RecordingQuitRequest quit_;
    Seam<AppInfo>::Override appSeam_{app_};
    Seam<MessageBox>::Override messageSeam_{messages_};
    Seam<FileLauncher>::Override launcherSeam_{launcher_};
    Seam<QuitRequest>::Override quitSeam_{quit_};
    // A build without a signing key, whatever this one was built with.
    UpdateSigningKey noKey_{QByteArray()};
    Seam<UpdateSigningKey>::Override keySeam_{noKey_};
    SigningKeyPair maker_;

    LocalHttpServer *server_ = nullptr;
    QTemporaryDir *scratch_ = nullptr;
    QPointer<UpdateHTTPSocket> feedSocket_;
    std::unique_ptr<LocalTinyproxy> proxy_;

    QString tempFolder() const { return scratch_->filePath(QStringLiteral("tmp")); }
    QString writtenInstaller() const
    {
        return QDir(tempFolder()).filePath(QStringLiteral("install.exe"));
    }
    // The update went through: no message, `bytes` written and opened, and the
    // program asked to quit.
    void verifyInstalled(const QByteArray &bytes)
    {
        QCOMPARE(messages_.messages, QStringList());
        QCOMPARE(launcher_.opened, QStringList{writtenInstaller()});
        QFile file(writtenInstaller());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == bytes);
        QCOMPARE(quit_.statuses, QList<int>{0});
    }

    // One user-asked check of the served feed, through the engine.
    void check()
    {
        // The engine as Init sets it up, without Init's own launch check.
        UpdaterEngine::Configure(server_->url(kFeedPath).toString());
        UpdaterEngine::CheckForUpdates();
        // The feed host is resolved first; the request follows the answer.
        QTRY_VERIFY(UpdaterEngine::checker().updatesocket());
        feedSocket_ = UpdaterEngine::checker().updatesocket();
    }
    bool waitForOutcome()
    {
        return QTest::qWaitFor(
            [&] { return !messages_.messages.isEmpty() || !quit_.statuses.isEmpty(); }, 30000);
    }
    // Signed by the maker whenever the program has a key, as the maker's
    // server would serve it.
    void serveFeed(const QByteArray &feed)
    {
        LocalHttpServer::Response response;
        response.contentType = "application/rss+xml";
        response.body = UpdateSigningKey::current().isRequired()
                            ? signedFeed(feed, QDateTime::currentSecsSinceEpoch(), maker_)
                            : feed;
        server_->serve(kFeedPath, response);
    }
    // A feed that offers `installer` with its right length and checksum, and the installer.
    void serveUpdate(const QByteArray &installer, const QByteArray &extra = QByteArray())
    {
        serveFeed(feedFor(server_->url(kInstallerPath), installer.size(), md5Of(installer), extra));
        LocalHttpServer::Response download;
        download.body = installer;
        server_->serve(kInstallerPath, download);
    }
    // Checks, offers, installs; true when the window was offered.
    bool offerAndInstall()
    {
        check();
        if (!QTest::qWaitFor([] { return shownUpdateWindow() != nullptr; }, 30000))
            return false;
        shownUpdateWindow()->InstallButton->click();
        return true;
    }

private slots:
    void init()
    {
        qunsetenv("http_proxy");
        qunsetenv("HTTP_PROXY");
        server_ = new LocalHttpServer(this);
        QVERIFY(server_->listen());
        scratch_ = new QTemporaryDir;
        QVERIFY(QDir(scratch_->path()).mkdir(QStringLiteral("tmp")));
        qputenv("TMPDIR", QFile::encodeName(tempFolder()));
        UpdaterEngine::checker().reset();
        // Each case is an installation of its own, which has read no feed:
        // the cases' feeds differ, and may be signed at the same second.
        UpdaterEngine::SavePrefValue(QStringLiteral("FeedSigningTime"), QString());
        UpdaterEngine::SavePrefValue(QStringLiteral("FeedSignature"), QString());
        messages_.messages.clear();
        launcher_.opened.clear();
        quit_.statuses.clear();
    }
    void cleanup()
    {
        deleteUpdateWindows();
        delete feedSocket_;
        proxy_.reset();
        delete server_;
        delete scratch_;
        qunsetenv("TMPDIR");
        qunsetenv("http_proxy");
    }

    void installsANewerVersion()
    {
        const QByteArray bytes = installer();
        serveUpdate(bytes);

        QVERIFY(offerAndInstall());
        QCOMPARE(shownUpdateWindow()->StaticText1->text(),
                 QStringLiteral("An Update was found: 1.1"));
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QStringLiteral("1.1"));
        QVERIFY(waitForOutcome());

        verifyInstalled(bytes);
        QCOMPARE(server_->requestedPaths, (QStringList{kFeedPath, kInstallerPath}));
    }

    // The desktop's opener, a real program here, says by its exit status
    // whether it could open the installer; only then does the program quit.
    void launchesThroughTheDesktopsOpener_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("quits");
        QTest::newRow("opened") << 0 << QStringList() << true;
        QTest::newRow("nothing opens .exe")
            << 3 << QStringList{QStringLiteral("Failed to launch the updater. Error 3")} << false;
    }
    void launchesThroughTheDesktopsOpener()
    {
        QFETCH(int, status);
        QVERIFY(QDir(scratch_->path()).mkdir(QStringLiteral("bin")));
        QFile opener(scratch_->filePath(QStringLiteral("bin/xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                         .arg(scratch_->filePath(QStringLiteral("opened")))
                         .arg(status)
                         .toUtf8());
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(scratch_->filePath(QStringLiteral("bin"))) + ':' + path);
        Seam<FileLauncher>::Override systemLauncher(FileLauncher::system());

        const QByteArray bytes = installer();
        serveUpdate(bytes);
        const bool offered = offerAndInstall();
        const bool ended = offered && waitForOutcome();
        qputenv("PATH", path);
        QVERIFY(ended);

        QTEST(messages_.messages, "messages");
        // (Empty integer lists are not compared: Qt's comparison of two trips UBSan.)
        QFETCH(bool, quits);
        if (quits)
            QCOMPARE(quit_.statuses, QList<int>{0});
        else
            QVERIFY(quit_.statuses.isEmpty());
        const QString written = writtenInstaller();
        QFile given(scratch_->filePath(QStringLiteral("opened")));
        QVERIFY(given.open(QIODevice::ReadOnly));
        QCOMPARE(QFile::decodeName(given.readAll()), written);
        // The installer stays where it was written, opened or not.
        QVERIFY(QFileInfo::exists(written));
    }

    void refusesABadDownload_data()
    {
        QTest::addColumn<qsizetype>("served");   // bytes served; -1 for no answer at that path
        QTest::addColumn<qsizetype>("promised"); // lengthWin32
        QTest::addColumn<QString>("checksum");   // "right", "wrong" or "none"
        QTest::addColumn<int>("ending");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // LastUpdateVersion afterwards

        const int complete = int(LocalHttpServer::Ending::Complete);
        const qsizetype size = installer().size();
        QTest::newRow("shorter than promised")
            << size - 1 << size << "right" << complete << kTooShort << "1.1";
        QTest::newRow("longer than promised")
            << size + 1 << size << "right" << complete << kTooShort << "1.1";
        QTest::newRow("wrong MD5") << size << size << "wrong" << complete << kChecksum << "1.1";
        QTest::newRow("no MD5") << size << size << "none" << complete << kChecksum << "1.1";
        QTest::newRow("404 page") << qsizetype(-1) << size << "right" << complete << kTooShort
                                  << "1.1";
        QTest::newRow("connection dropped mid-body")
            << size << size << "right" << int(LocalHttpServer::Ending::DropMidBody)
            << "Download failed with a network error: 2"
            << "";
        QTest::newRow("endless body")
            << size << size << "right" << int(LocalHttpServer::Ending::Endless) << kTooShort
            << "1.1";
    }
    void refusesABadDownload()
    {
        QFETCH(qsizetype, served);
        QFETCH(qsizetype, promised);
        QFETCH(QString, checksum);
        QFETCH(int, ending);

        QByteArray bytes = installer();
        const QString md5 = checksum == QLatin1String("right")   ? md5Of(bytes)
                            : checksum == QLatin1String("wrong") ? md5Of("something else")
                                                                 : QString();
        serveFeed(feedFor(server_->url(kInstallerPath), promised, md5));
        if (served >= 0) {
            bytes.resize(served, 'x');
            LocalHttpServer::Response download;
            download.body = bytes;
            download.ending = LocalHttpServer::Ending(ending);
            server_->serve(kInstallerPath, download);
        }

        QVERIFY(offerAndInstall());
        QVERIFY(waitForOutcome());
        QTEST(messages_.messages.value(0), "message");
        QCOMPARE(messages_.messages.size(), 1);
        QTEST(UpdaterEngine::LastUpdateVersion(), "stored");
        QVERIFY(launcher_.opened.isEmpty());
        QVERIFY(quit_.statuses.isEmpty());
        QCOMPARE(QDir(tempFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList());
    }

    // With the maker's key built in, the installer that the maker signed is
    // written and opened.
    void installsASignedInstaller()
    {
        UpdateSigningKey key(maker_.publicKey.toBase64());
        Seam<UpdateSigningKey>::Override keySeam(key);
        const QByteArray bytes = installer();
        serveUpdate(bytes, signatureAttribute(maker_.sign(bytes).toBase64()));

        QVERIFY(offerAndInstall());
        QCOMPARE(shownUpdateWindow()->downloadSignature(),
                 QString::fromLatin1(maker_.sign(bytes).toBase64()));
        QVERIFY(waitForOutcome());
        verifyInstalled(bytes);
    }

    // Whoever can change the feed can change the installer and its MD5
    // together, but cannot sign. Each of these passes the length and MD5
    // checks and is refused by the signature.
    void refusesWhatTheMakerDidNotSign_data()
    {
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<QByteArray>("extra"); // in the enclosure

        const QByteArray bytes = installer();
        const QByteArray signature = maker_.sign(bytes);
        QByteArray tampered = bytes;
        tampered[1000] = 'X';
        QByteArray badBase64 = signature.toBase64();
        badBase64[10] = '*';

        QTest::newRow("installer changed, MD5 with it")
            << tampered << signatureAttribute(signature.toBase64());
        QTest::newRow("signed by another key")
            << bytes << signatureAttribute(SigningKeyPair().sign(bytes).toBase64());
        QTest::newRow("signature of another file")
            << bytes << signatureAttribute(maker_.sign("another file").toBase64());
        QTest::newRow("no signature") << bytes << QByteArray();
        QTest::newRow("empty signature") << bytes << signatureAttribute("");
        QTest::newRow("63 bytes") << bytes << signatureAttribute(signature.left(63).toBase64());
        QTest::newRow("65 bytes") << bytes << signatureAttribute((signature + 'x').toBase64());
        QTest::newRow("bad base64") << bytes << signatureAttribute(badBase64);
        QTest::newRow("R and S swapped")
            << bytes << signatureAttribute((signature.mid(32) + signature.left(32)).toBase64());
    }
    void refusesWhatTheMakerDidNotSign()
    {
        QFETCH(QByteArray, served);
        QFETCH(QByteArray, extra);
        UpdateSigningKey key(maker_.publicKey.toBase64());
        Seam<UpdateSigningKey>::Override keySeam(key);
        serveUpdate(served, extra);

        QVERIFY(offerAndInstall());
        QVERIFY(waitForOutcome());
        QCOMPARE(messages_.messages, QStringList{kSignature});
        // As after a failed download: the version is offered again.
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QString());
        QVERIFY(launcher_.opened.isEmpty());
        QVERIFY(quit_.statuses.isEmpty());
        QCOMPARE(QDir(tempFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList());
    }

    // A build without a key checks length and MD5 only, as before; the
    // feed's signature attribute, good or bad, changes nothing.
    void installsWithoutAKeyByLengthAndMD5_data()
    {
        QTest::addColumn<QByteArray>("extra");
        QTest::newRow("no signature") << QByteArray();
        QTest::newRow("a signature that does not hold")
            << signatureAttribute(maker_.sign("another file").toBase64());
        QTest::newRow("not base64") << signatureAttribute("not base64 at all!");
    }
    void installsWithoutAKeyByLengthAndMD5()
    {
        QFETCH(QByteArray, extra);
        QVERIFY(!UpdateSigningKey::current().isRequired());
        const QByteArray bytes = installer();
        serveUpdate(bytes, extra);
        QVERIFY(offerAndInstall());
        QVERIFY(waitForOutcome());
        verifyInstalled(bytes);
    }

    // With a key, a wrong MD5 is still reported as such, before the signature.
    void checksTheMD5BeforeTheSignature()
    {
        UpdateSigningKey key(maker_.publicKey.toBase64());
        Seam<UpdateSigningKey>::Override keySeam(key);
        const QByteArray bytes = installer();
        serveFeed(feedFor(server_->url(kInstallerPath), bytes.size(), md5Of("something else"),
                          signatureAttribute(maker_.sign(bytes).toBase64())));
        LocalHttpServer::Response download;
        download.body = bytes;
        server_->serve(kInstallerPath, download);
        QVERIFY(offerAndInstall());
        QVERIFY(waitForOutcome());
        QCOMPARE(messages_.messages, QStringList{kChecksum});
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QStringLiteral("1.1"));
        QVERIFY(launcher_.opened.isEmpty());
        QCOMPARE(QDir(tempFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 QStringList());
    }

    void refusesAnUnreadableFeed_data()
    {
        QTest::addColumn<QByteArray>("feed");
        QTest::newRow("malformed XML")
            << QByteArray("<?xml version=\"1.0\"?><rss><channel><item><title>1.1</item></rss>");
        QTest::newRow("entity bomb") << entityBomb();
    }
    void refusesAnUnreadableFeed()
    {
        QFETCH(QByteArray, feed);
        serveFeed(feed);
        check();
        QVERIFY(waitForOutcome());
        QCOMPARE(messages_.messages, QStringList{kNotFound});
        QVERIFY(!shownUpdateWindow());
    }

    void fetchesNoExternalEntity()
    {
        serveFeed("<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY v SYSTEM \"" +
                  server_->url(QStringLiteral("/entity")).toEncoded() +
                  "\">]>\n<rss xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/"
                  "sparkle\"><channel><item><title>t</title><pubDate>d</pubDate>"
                  "<enclosure sparkle:version=\"1.1\"/></item><item>&v;</item>"
                  "</channel></rss>\n");
        check();
        // A feed with a document type is not read at all, and nothing it names is fetched.
        QVERIFY(waitForOutcome());
        QCOMPARE(messages_.messages, QStringList{kNotFound});
        QVERIFY(!shownUpdateWindow());
        QTest::qWait(200);
        QCOMPARE(server_->requestedPaths, QStringList{kFeedPath});
    }

    void installsThroughTheProxy_data()
    {
        QTest::addColumn<QString>("config");      // added to the proxy's own
        QTest::addColumn<QString>("credentials"); // as written in http_proxy
        QTest::newRow("open proxy") << QString() << QString();
        QTest::newRow("user and password")
            << QStringLiteral("BasicAuth tavimo s3cret\n") << QStringLiteral("tavimo:s3cret@");
    }
    void installsThroughTheProxy()
    {
        QFETCH(QString, config);
        QFETCH(QString, credentials);
        proxy_ = std::make_unique<LocalTinyproxy>(scratch_->path());
        const quint16 port = proxy_->start(config);
        QVERIFY(port != 0);
        qputenv("http_proxy", QStringLiteral("http://%1%2:%3")
                                  .arg(credentials, QStringLiteral("127.0.0.1"))
                                  .arg(port)
                                  .toLatin1());

        const QByteArray bytes = installer();
        serveUpdate(bytes);
        QVERIFY(offerAndInstall());
        QVERIFY(waitForOutcome());
        verifyInstalled(bytes);
        QVERIFY(server_->lastHeaders.value("via").contains("tinyproxy"));

        const QByteArray proxied = proxy_->log();
        for (const QString &path : {kFeedPath, kInstallerPath})
            QVERIFY2(proxied.contains("GET " + server_->url(path).toEncoded() + " HTTP/1.1"),
                     qPrintable(path));
    }
};

QTEST_MAIN(TestUpdateEndToEnd)
#include "tst_updateendtoend.moc"
