// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The update on Windows with the system's own services: the values in the
// registry, the temporary folder from %TEMP%, the installer opened through the
// shell (a stand-in installer that leaves a marker), the Internet proxy
// settings. Only the message box and the quit request are recorded.
#include "tests/support/Appcast.h"
#include "tests/support/FakeAppInfo.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/Md5Of.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/RecordingQuitRequest.h"
#include "tests/support/SignedFeed.h"
#include "tests/support/SigningKeyPair.h"
#include "tests/support/TemporaryTempFolder.h"
#include "tests/support/UpdateWindows.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateSigningKey.h"
#include "updater/system/FileLauncher.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kFeedPath = QStringLiteral("/Updates/Tavimo/appcast.xml");
const QString kInstallerPath = QStringLiteral("/files/TavimoSetup-1.1.exe");

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWindowsUpdate : public QObject
{
    Q_OBJECT

private:
    FakeAppInfo app_{QStringLiteral("1.0")};
    RecordingMessageBox messages_;
    RecordingQuitRequest quit_;
    Seam<AppInfo>::Override appSeam_{app_};
    Seam<MessageBox>::Override messageSeam_{messages_};
    Seam<QuitRequest>::Override quitSeam_{quit_};
    SigningKeyPair maker_;
    UpdateSigningKey key_{maker_.publicKey.toBase64()};
    Seam<UpdateSigningKey>::Override keySeam_{key_};

    LocalHttpServer *server_ = nullptr;
    QTemporaryDir *scratch_ = nullptr;
    std::unique_ptr<TemporaryTempFolder> temporary_;

    QString tempFolder() const { return temporary_->path(); }
    QString marker() const { return scratch_->filePath(QStringLiteral("installer-ran")); }
    QString feedUrl() const { return server_->url(kFeedPath).toString(); }
    QString regkey() const
    {
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\") +
               UpdaterEngine::MakeRegkeyname(feedUrl());
    }

    // The stand-in installer, built beside this test, signed by the maker.
    void serveInstaller()
    {
        const QByteArray bytes =
            readFile(QDir(QCoreApplication::applicationDirPath()).filePath("marker_installer.exe"));
        QVERIFY(!bytes.isEmpty());
        const QByteArray signature =
            " sparkle:edSignature=\"" + maker_.sign(bytes).toBase64() + '"';
        LocalHttpServer::Response feed;
        feed.contentType = "application/rss+xml";
        // Signed by the maker, as the program has a key.
        feed.body = signedFeed(
            Appcast::feed(Appcast::item("1.1", {},
                                        Appcast::enclosure(
                                            "1.1", server_->url(kInstallerPath).toEncoded(),
                                            bytes.size(), md5Of(bytes).toLatin1(), signature)) +
                          Appcast::item("1.0")),
            QDateTime::currentSecsSinceEpoch(), maker_);
        server_->serve(kFeedPath, feed);
        LocalHttpServer::Response download;
        download.body = bytes;
        server_->serve(kInstallerPath, download);
    }

private slots:
    void init()
    {
        server_ = new LocalHttpServer(this);
        QVERIFY(server_->listen());
        scratch_ = new QTemporaryDir;
        // The system's temporary folder: GetTempPath reads TMP, then TEMP.
        temporary_ = std::make_unique<TemporaryTempFolder>();
        qputenv("TAVIMO_TEST_MARKER", QDir::toNativeSeparators(marker()).toLocal8Bit());
        UpdaterEngine::checker().reset();
        messages_.messages.clear();
        quit_.statuses.clear();
    }
    void cleanup()
    {
        deleteUpdateWindows();
        QSettings(regkey(), QSettings::NativeFormat).clear();
        delete server_;
        temporary_.reset();
        delete scratch_;
    }

    // First launch: no check, the flag written. Second launch: a silent
    // check, "Update found", Install: downloaded, length, MD5 and signature
    // checked, %TEMP%\install.exe written and opened by the shell, quit.
    void secondLaunchInstallsThroughTheShell()
    {
        serveInstaller();
        UpdaterEngine::Init(feedUrl());
        QVERIFY(!UpdaterEngine::checker().isResolving());
        QCOMPARE(QSettings(regkey(), QSettings::NativeFormat).value("SecondLaunchFlag").toString(),
                 QStringLiteral("true"));

        UpdaterEngine::checker().reset();
        UpdaterEngine::Init(feedUrl());
        QVERIFY(QTest::qWaitFor([] { return shownUpdateWindow() != nullptr; }, 30000));
        QCOMPARE(shownUpdateWindow()->StaticText1->text(),
                 QStringLiteral("An Update was found: 1.1"));
        QCOMPARE(QSettings(regkey(), QSettings::NativeFormat).value("LastUpdateVersion").toString(),
                 QStringLiteral("1.1"));
        shownUpdateWindow()->InstallButton->click();

        QVERIFY(QTest::qWaitFor([this] { return !quit_.statuses.isEmpty(); }, 30000));
        QCOMPARE(messages_.messages, QStringList());
        QCOMPARE(quit_.statuses, QList<int>{0});
        const QString written = QDir(tempFolder()).filePath(QStringLiteral("install.exe"));
        QCOMPARE(
            readFile(written),
            readFile(
                QDir(QCoreApplication::applicationDirPath()).filePath("marker_installer.exe")));
        // The shell started it: it wrote its own path.
        QVERIFY(QTest::qWaitFor([this] { return QFile::exists(marker()); }, 30000));
        QTRY_COMPARE(
            QDir::fromNativeSeparators(QString::fromWCharArray(reinterpret_cast<const wchar_t *>(
                                                                   readFile(marker()).constData()),
                                                               readFile(marker()).size() / 2))
                .toLower(),
            written.toLower());
        QCOMPARE(server_->requestedPaths, (QStringList{kFeedPath, kInstallerPath}));
    }

    // The shell's own error code when it cannot open a file.
    void reportsTheShellsErrorCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("code");
        QTest::newRow("missing") << QStringLiteral("missing.exe") << false
                                 << 2; // ERROR_FILE_NOT_FOUND
        QTest::newRow("no program for its type")
            << QStringLiteral("notes.tavimo-unknown") << true << 31; // SE_ERR_NOASSOC
    }
    void reportsTheShellsErrorCode()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        const QString path = scratch_->filePath(name);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        int code = 0;
        bool done = false;
        FileLauncher::system().open(path, this, [&](int c) {
            code = c;
            done = true;
        });
        // Reported later, never from within open().
        QVERIFY(!done);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QTEST(code, "code");
    }

    // Run by system_proxy.sh, which sets the Internet settings with reg and
    // starts a proxy: the feed is fetched through it.
    void fetchesTheFeedThroughTheSystemProxy()
    {
        if (qEnvironmentVariableIsEmpty("TAVIMO_TEST_SYSTEM_PROXY"))
            QSKIP("run by system_proxy.sh");
        serveInstaller();
        UpdaterEngine::Configure(feedUrl());
        UpdaterEngine::CheckForUpdates();
        QVERIFY(QTest::qWaitFor([] { return shownUpdateWindow() != nullptr; }, 30000));
        QCOMPARE(server_->requestedPaths, QStringList{kFeedPath});
        QVERIFY(server_->lastHeaders.value("via").contains("tinyproxy"));
        // For the script, which reads the proxy's log.
        QFile url(qEnvironmentVariable("TAVIMO_TEST_SYSTEM_PROXY"));
        QVERIFY(url.open(QIODevice::WriteOnly));
        url.write(server_->url(kFeedPath).toEncoded());
    }
};

QTEST_MAIN(TestWindowsUpdate)
#include "tst_windowsupdate.moc"
