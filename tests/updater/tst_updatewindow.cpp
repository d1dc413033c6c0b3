// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "tests/support/LocalHttpServer.h"
#include "tests/support/Md5Of.h"
#include "tests/support/RecordingFileLauncher.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/RecordingQuitRequest.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/SigningKeyPair.h"
#include "tests/support/TemporaryTempFolder.h"
#include "updater/InstallerFile.h"
#include "updater/UpdateSigningKey.h"
#include "updater/ui/ReleaseNotesView.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Answers every text of the window with its key, as a translation would.
class KeyTranslator : public QTranslator
{
public:
    // Returns an empty string for any context but UpdateWindow, which leaves other classes' texts
    // untranslated. For the window it ignores the source text and builds
    // "UpdateWindow.<disambiguation> %", so each asserted text shows which key was looked up. The
    // trailing % shows where the window fills in an argument. For example, kNewUpdateFound comes
    // back as "UpdateWindow.kNewUpdateFound 1.1" once the offered version replaces the %.
    QString translate(const char *context, const char *, const char *disambiguation,
                      int) const override
    {
        if (qstrcmp(context, "UpdateWindow") != 0)
            return {};
        return QLatin1String(context) + QLatin1Char('.') + QLatin1String(disambiguation) +
               QLatin1String(" %");
    }
    // A QTranslator with no loaded file reports itself empty. This one loads no file, so it states
    // that it has content.
    bool isEmpty() const override { return false; }
};

// Gives pseudo-random bytes seeded by the size, so two calls with the same size give the same
// content. unnamedWorkingFileIsPlacedWhole relies on this when it compares the placed file with a
// second installerBytes(70000).
QByteArray installerBytes(qsizetype size)
{
    // Uninitialized skips zero-filling, since the loop overwrites every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char &byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

// A file-size limit for this process, restored when it goes out of scope.
class FileSizeLimit
{
public:
    // Only the soft limit (rlim_cur) is lowered; the hard limit is kept from the saved value. This
    // lets the destructor raise the soft limit back to what it was.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Under POSIX, writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the
        // process. While the signal is ignored, the write instead fails with EFBIG.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back both the saved limit and the earlier handler, so the checks and cleanup after the
    // guarded block write without a limit.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit and handler a second time when it is destroyed.
    Q_DISABLE_COPY_MOVE(FileSizeLimit)

private:
    // The limit as it was before the constructor ran, filled by getrlimit.
    rlimit saved_{};
    // The handler std::signal returned, restored on destruction.
    void (*previousHandler_)(int) = SIG_DFL;
};

// The offered version. init also stores it as the last update version, so comparing
// LastUpdateVersion with it shows whether a failure kept or cleared the record.
const QString kVersion = QStringLiteral("1.1");

} // namespace

// QtTest calls init before each test function and cleanup after it, so every test starts with a
// new server, new folders and emptied recorders. The recorders themselves live as long as the test
// object.
class TestUpdateWindow : public QObject
{
    Q_OBJECT

private:
    // The recorders are declared before the Override members that take them, because members are
    // initialized in declaration order.
    RecordingMessageBox messages_;
    RecordingFileLauncher launcher_;
    RecordingQuitRequest quit_;
    RecordingUrlOpener urls_;
    // Each Override is handed a recorder. The tests then read the messages, opened files, quit
    // statuses and opened links from these recorders.
    Seam<MessageBox>::Override messageSeam_{messages_};
    Seam<FileLauncher>::Override launcherSeam_{launcher_};
    Seam<QuitRequest>::Override quitSeam_{quit_};
    Seam<UrlOpener>::Override urlSeam_{urls_};
    // A build without a signing key, whatever this one was built with.
    UpdateSigningKey noKey_{QByteArray()};
    // newOfferLeavesTheRunningDownloadAlone installs its own override with a real public key, for
    // the span of that test.
    Seam<UpdateSigningKey>::Override keySeam_{noKey_};

    // Created in init and deleted in cleanup.
    LocalHttpServer *server_ = nullptr;
    QTemporaryDir *scratch_ = nullptr;
    // A QPointer becomes null once the window is deleted; closingEndsTheDownload and
    // returnInstallsEscapeCancels wait for that. When the pointer is null, the delete in cleanup
    // does nothing.
    QPointer<UpdateWindow> window_;
    std::unique_ptr<TemporaryTempFolder> temporary_;

    // Valid only between init and cleanup, while temporary_ is set.
    QString tempFolder() const { return temporary_->path(); }
    // Every file in the temporary folder, hidden ones and dangling links included.
    QStringList filesInTempFolder() const
    {
        // QDir::System lists dangling symlinks that QDir::Files alone skips. Sorting by name lets
        // tests compare the result with sorted lists.
        return QDir(tempFolder()).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }

    // The files this process holds open in `folder` that have no name there
    // (O_TMPFILE), as paths under /proc through which they can be read.
    static QStringList unnamedFilesIn(const QString &folder)
    {
        // Each entry in /proc/self/fd is a link to what that descriptor refers to. Reading through
        // the entry opens the file itself, even when it has no name in any folder.
        QStringList found;
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        // QDir::System is needed here because the targets of these links may not exist as names.
        for (const QString &fd :
             descriptors.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(descriptors.filePath(fd));
            // Keeps only targets that begin with the folder followed by "/#" and end with "
            // (deleted)". Named files in the folder and descriptors elsewhere are left out.
            if (target.startsWith(folder + QStringLiteral("/#")) &&
                target.endsWith(QStringLiteral(" (deleted)")))
                found << descriptors.filePath(fd);
        }
        return found;
    }

    // Serves body at /install.exe with the given response shape, then passes Init the version, no
    // notes URL, the download URL, the promised length and the checksum. The length is separate
    // from the body so a test can promise more or fewer bytes than the server sends.
    UpdateWindow *offer(const QByteArray &body, qint32 length, const QString &checksum,
                        const LocalHttpServer::Response &shape = {})
    {
        // The shape is copied so that body replaces any body it carried, while its status, ending
        // and length header stay.
        LocalHttpServer::Response response = shape;
        response.body = body;
        server_->serve(QStringLiteral("/install.exe"), response);
        window_ = UpdateWindow::instance();
        window_->Init(kVersion, QString(), server_->url(QStringLiteral("/install.exe")).toString(),
                      length, checksum);
        return window_;
    }
    // Offers a 100000-byte installer whose server sends half of it and then
    // waits, and presses Install; the caller waits for the half. The body.
    QByteArray installFromAStallingServer()
    {
        LocalHttpServer::Response stall;
        stall.ending = LocalHttpServer::Ending::Stall;
        const QByteArray body = installerBytes(100000);
        offer(body, 100000, md5Of(body), stall);
        window_->InstallButton->click();
        return body;
    }
    // An attempt ends either with a message (a failure, including a refused launch) or with a quit
    // request (a launched installer). A false result after 20 seconds makes the caller's QVERIFY
    // fail instead of hanging.
    bool waitForOutcome()
    {
        return QTest::qWaitFor(
            [&] { return !messages_.messages.isEmpty() || !quit_.statuses.isEmpty(); }, 20000);
    }

private slots:
    // The server must be listening before offer asks it for a URL.
    void init()
    {
        server_ = new LocalHttpServer(this);
        QVERIFY(server_->listen());
        scratch_ = new QTemporaryDir;
        temporary_ = std::make_unique<TemporaryTempFolder>();
        // Confirms the window's temporary folder is this test's own, so the file listings see only
        // what this test left.
        QCOMPARE(QDir::tempPath(), tempFolder());
        messages_.messages.clear();
        launcher_.opened.clear();
        // install changes the launch result, so it is set back to success here.
        launcher_.result = 0;
        quit_.statuses.clear();
        urls_.opened.clear();
        // Tests that later expect an empty value show that the window cleared the record.
        UpdaterEngine::setLastUpdateVersion(kVersion); // as the reader leaves it
    }
    // The window goes first, then its server, then the folders it wrote into.
    void cleanup()
    {
        delete window_;
        delete server_;
        temporary_.reset();
        delete scratch_;
    }

    // Checks the shared window before and after Init. Before Init it is hidden, the % placeholder
    // is still in the label and the bar is hidden at 0 of 100. The view is read-only and follows
    // no links itself, so clicks reach the window only through anchorClicked, as showsReleaseNotes
    // checks.
    void windowAsDesigned()
    {
        window_ = UpdateWindow::instance();
        QVERIFY(!window_->isVisible());
        QCOMPARE(UpdateWindow::instance(), window_.data());
        QCOMPARE(window_->windowTitle(), QStringLiteral("Update found"));
        QCOMPARE(window_->centralWidget()->minimumSize(), QSize(64, 64));
        QCOMPARE(window_->centralWidget()->maximumSize(), QSize(32000, 32000));
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window_->StaticText1->text(), QStringLiteral("An Update was found: %"));
        QCOMPARE(window_->InstallButton->text(), QStringLiteral("Install"));
        QVERIFY(window_->InstallButton->isDefault());
        QCOMPARE(window_->CancelButton->text(), QStringLiteral("Cancel"));
        QVERIFY(window_->bar->isHidden());
        QCOMPARE(window_->bar->value(), 0);
        QCOMPARE(window_->bar->maximum(), 100);
        QVERIFY(window_->web->isReadOnly());
        QVERIFY(!window_->web->openLinks());
        QVERIFY(!window_->web->openExternalLinks());

        // Install is never clicked, so the unreachable URL on port 1 is never fetched. Init only
        // shows the window and puts 2.5 in place of %.
        window_->Init(QStringLiteral("2.5"), QString(), QStringLiteral("http://127.0.0.1:1/i.exe"),
                      10, QStringLiteral("abc"));
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QCOMPARE(window_->centralWidget()->size(), QSize(600, 400));
        QCOMPARE(window_->StaticText1->text(), QStringLiteral("An Update was found: 2.5"));
        QCOMPARE(window_->web->toPlainText(), QString());
    }

    void controlsFollowTheirAnchors_data()
    {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QRect>("text");
        QTest::addColumn<QRect>("web");
        QTest::addColumn<QRect>("install");
        QTest::addColumn<QRect>("cancel");
        QTest::addColumn<QRect>("bar");
        // At the design size of 600 by 400, every control sits at its designed place.
        QTest::newRow("design size")
            << QSize(600, 400) << QRect(20, 14, 560, 20) << QRect(20, 46, 560, 302)
            << QRect(476, 360, 104, 20) << QRect(360, 360, 104, 20) << QRect(20, 360, 186, 20);
        // The content grows by 200 by 100. The text, the view and the bar keep their designed
        // rectangles. Both buttons move by exactly that amount: Install goes from (476, 360) to
        // (676, 460), Cancel from (360, 360) to (560, 460).
        QTest::newRow("larger") << QSize(800, 500) << QRect(20, 14, 560, 20)
                                << QRect(20, 46, 560, 302) << QRect(676, 460, 104, 20)
                                << QRect(560, 460, 104, 20) << QRect(20, 360, 186, 20);
    }
    void controlsFollowTheirAnchors()
    {
        QFETCH(QSize, content);
        window_ = UpdateWindow::instance();
        // An empty URL and a zero length only show the window; nothing is downloaded.
        window_->Init(kVersion, QString(), QString(), 0, QString());
        // The bar is shown, as during a download, so its geometry is checked in that state.
        window_->bar->setVisible(true);
        // The difference between the window size and the central widget size is the frame around
        // the content. Adding it makes the central widget exactly content.
        window_->resize(content + (window_->size() - window_->centralWidget()->size()));
        // QTRY, because the resize may take effect only after events are processed.
        QTRY_COMPARE(window_->centralWidget()->size(), content);
        QTEST(window_->StaticText1->geometry(), "text");
        QTEST(window_->web->geometry(), "web");
        QTEST(window_->InstallButton->geometry(), "install");
        QTEST(window_->CancelButton->geometry(), "cancel");
        QTEST(window_->bar->geometry(), "bar");
    }

    void textsAreLookedUpByKey()
    {
        // Installed before the offer, so Init and the failed download both build their texts
        // through it.
        KeyTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // One byte against a promised length of 2 fails quickly, so the failure message is also
        // looked up by key.
        offer(QByteArray("x"), 2, QStringLiteral("abc"));
        window_->InstallButton->click();
        const bool ended = waitForOutcome();
        // Removed before QVERIFY, which returns on failure and would otherwise leave the
        // translator installed for later tests.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(ended);
        QCOMPARE(window_->windowTitle(), QStringLiteral("UpdateWindow.kUpdateWindowTitle %"));
        // This text gets the version as its argument, so 1.1 replaces the %. The other texts keep
        // " %" because they take no argument.
        QCOMPARE(window_->StaticText1->text(), QStringLiteral("UpdateWindow.kNewUpdateFound 1.1"));
        QCOMPARE(window_->InstallButton->text(), QStringLiteral("UpdateWindow.kDownloadingDots %"));
        QCOMPARE(window_->CancelButton->text(), QStringLiteral("UpdateWindow.kCancel %"));
        QCOMPARE(messages_.messages,
                 QStringList{QStringLiteral("UpdateWindow.kFailedToDownloadFile %")});
    }

    // Rows describe one offer each. The promised length is size + lengthChange. An empty message
    // means success, and written names the file the installer is expected to land in and be
    // launched from.
    void install_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<int>("lengthChange");
        QTest::addColumn<QString>("checksum"); // "right", "RIGHT" or a text
        QTest::addColumn<QStringList>(
            "taken"); // names in the temporary folder; "name@" a dangling link
        QTest::addColumn<int>("launchResult");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");

        const QStringList none;
        // The checksum is the MD5 of the body in lowercase; the body is served whole and installed
        // as install.exe.
        QTest::newRow("accepted") << qsizetype(70000) << 0 << "right" << none << 0 << ""
                                  << "install.exe";
        QTest::newRow("checksum in capitals") << qsizetype(5000) << 0 << "RIGHT" << none << 0 << ""
                                              << "install.exe";
        // install.exe and install1.exe already hold other content, so the installer lands in
        // install2.exe and both are left untouched.
        QTest::newRow("next free name") << qsizetype(5000) << 0 << "right"
                                        << QStringList{"install.exe", "install1.exe"} << 0 << ""
                                        << "install2.exe";
        // The name install.exe is taken by a link to a file that does not exist. The installer
        // lands in install1.exe, and install checks that the link's target was never created.
        QTest::newRow("dangling link passed over")
            << qsizetype(5000) << 0 << "right" << QStringList{"install.exe@"} << 0 << ""
            << "install1.exe";
        // 5001 bytes arrive against a promised 5000; the checksum is taken over the first 5000.
        QTest::newRow("one byte too long")
            << qsizetype(5001) << -1 << "right" << none << 0
            << "Failed to download file. We got less bytes than we should."
            << "";
        QTest::newRow("one byte too short")
            << qsizetype(4999) << 1 << "right" << none << 0
            << "Failed to download file. We got less bytes than we should."
            << "";
        // The promised length is 5000 - 5000 = 0, so the 5000 bytes that arrive fail the length
        // check.
        QTest::newRow("no length given refuses any body")
            << qsizetype(5000) << -5000 << "right" << none << 0
            << "Failed to download file. We got less bytes than we should."
            << "";
        // The length matches, so only the checksum check can fail.
        QTest::newRow("checksum differs")
            << qsizetype(5000) << 0 << "0123456789abcdef0123456789abcdef" << none << 0
            << "Failed to download file. The file does not match the checksum."
            << "";
        QTest::newRow("no checksum given")
            << qsizetype(5000) << 0 << "" << none << 0
            << "Failed to download file. The file does not match the checksum."
            << "";
        // The launcher returns -43: the message carries that value, nothing asks to quit, and
        // install.exe stays in the folder.
        QTest::newRow("launch refused, the file stays")
            << qsizetype(5000) << 0 << "right" << none << -43
            << "Failed to launch the updater. Error -43"
            << "install.exe";
    }
    void install()
    {
        QFETCH(qsizetype, size);
        QFETCH(int, lengthChange);
        QFETCH(QString, checksum);
        QFETCH(QStringList, taken);
        QFETCH(int, launchResult);
        QFETCH(QString, message);
        QFETCH(QString, written);

        QDir folder(tempFolder());
        const QString linkTarget = scratch_->filePath(QStringLiteral("link-target"));
        // A name ending in '@' becomes a link, under the name without the '@', to a scratch path
        // that does not exist. Any other name becomes a file with foreign content.
        for (const QString &name : taken) {
            if (name.endsWith(QLatin1Char('@'))) {
                QVERIFY(QFile::link(linkTarget, folder.filePath(name.chopped(1))));
            } else {
                QFile file(folder.filePath(name));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("someone else's");
            }
        }
        launcher_.result = launchResult;
        const QByteArray body = installerBytes(size);
        // The checksum covers exactly as many bytes as the promised length, so the length rows
        // fail on length alone. For "one byte too short", 4999 bytes arrive against 5000, and
        // left(5000) is the whole body.
        const QString right = md5Of(body.left(size + lengthChange));
        if (checksum == QLatin1String("right"))
            checksum = right;
        else if (checksum == QLatin1String("RIGHT"))
            checksum = right.toUpper();

        // The cast to qint32 matches the type of offer's length parameter.
        offer(body, qint32(size + lengthChange), checksum);
        window_->InstallButton->click();
        // Right after the click, before any answer, the window has its downloading look.
        QVERIFY(!window_->InstallButton->isEnabled());
        QCOMPARE(window_->InstallButton->text(), QStringLiteral("Downloading..."));
        QVERIFY(window_->bar->isVisible());
        QVERIFY(waitForOutcome());

        QCOMPARE(messages_.messages, message.isEmpty() ? QStringList() : QStringList{message});
        // In every row of this table the recorded version stays, including the length and checksum
        // failures. noTemporaryFolder shows a failure that clears it.
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), kVersion);
        // Besides what was there, only the installer that passed both checks is left.
        QStringList left = taken.replaceInStrings(QStringLiteral("@"), QString());
        if (!written.isEmpty())
            left.append(written);
        left.sort();
        QCOMPARE(filesInTempFolder(), left);
        if (written.isEmpty()) {
            QVERIFY(launcher_.opened.isEmpty());
        } else {
            const QString path = folder.filePath(written);
            QCOMPARE(launcher_.opened, QStringList{path});
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == body);
            // The bar shows 100 once the whole body has arrived.
            QCOMPARE(window_->bar->value(), 100);
        }
        // Only a download that passed both checks and launched asks to quit, with status 0. A
        // refused launch has a message and no quit.
        QCOMPARE(quit_.statuses, message.isEmpty() ? QList<int>{0} : QList<int>());
        // The target of a dangling link at the first name was not created, so no write went
        // through the link.
        QVERIFY(!QFileInfo::exists(linkTarget));
        // After a failure the window keeps its downloading look.
        QVERIFY(!window_->InstallButton->isEnabled());
        QVERIFY(window_->bar->isVisible());
    }

    // An error page is an answer like any other: it fails the length test and
    // leaves the version recorded, whatever status it comes with.
    void errorPageFailsTheLengthTest_data()
    {
        QTest::addColumn<int>("status");
        // Client errors and a server error alike.
        for (const int status : {400, 404, 407, 418, 500})
            QTest::addRow("%d", status) << status;
    }
    void errorPageFailsTheLengthTest()
    {
        QFETCH(int, status);
        LocalHttpServer::Response page;
        page.status = status;
        // An 18-byte page against a promised 1000 bytes, with the checksum of other bytes. The
        // expected message is the length one, though the checksum also differs.
        offer("<html>error</html>", 1000, md5Of(installerBytes(1000)), page);
        window_->InstallButton->click();
        QVERIFY(waitForOutcome());
        QCOMPARE(messages_.messages,
                 QStringList{"Failed to download file. We got less bytes than we should."});
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), kVersion);
        QVERIFY(launcher_.opened.isEmpty());
    }

    // The server sends no length header. The download still succeeds, and the bar's range of 0 to
    // 0 makes QProgressBar show a busy indicator. The promised length of 3000 does not set the
    // range.
    void busyBarWhenTheSizeIsUnknown()
    {
        LocalHttpServer::Response unsized;
        unsized.sendLength = false;
        const QByteArray body = installerBytes(3000);
        offer(body, 3000, md5Of(body), unsized);
        window_->InstallButton->click();
        QVERIFY(waitForOutcome());
        QCOMPARE(quit_.statuses, QList<int>{0});
        QCOMPARE(window_->bar->minimum(), 0);
        QCOMPARE(window_->bar->maximum(), 0);
    }

    void noTemporaryFolder_data()
    {
        QTest::addColumn<bool>("isFile");
        QTest::newRow("missing folder") << false;
        QTest::newRow("a file, not a folder") << true;
    }
    // On Unix, QDir::tempPath reads TMPDIR. Here it points at a missing path or at a regular file.
    void noTemporaryFolder()
    {
        QFETCH(bool, isFile);
        const QString notAFolder = scratch_->filePath(QStringLiteral("not-a-folder"));
        if (isFile) {
            // Opening for writing creates the file empty, so the path exists but is no folder.
            QFile file(notAFolder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        const QByteArray body = installerBytes(3000);
        offer(body, 3000, md5Of(body));
        window_->InstallButton->click();
        QVERIFY(waitForOutcome());
        // A write failure, unlike a download failure, clears the recorded version, launches
        // nothing and asks nothing to quit.
        QCOMPARE(messages_.messages,
                 QStringList{"Failed to write the updater to disc. No update was installed. "});
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QString());
        QVERIFY(launcher_.opened.isEmpty());
        QVERIFY(quit_.statuses.isEmpty());
    }

    // A write that fails halfway leaves nothing behind; the length and the
    // checksum are still checked first, as when the writing comes last.
    void failedWriteLeavesNothingBehind_data()
    {
        QTest::addColumn<int>("lengthChange");
        QTest::addColumn<bool>("rightChecksum");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // Both checks pass, so the write failure is reported and the recorded version is cleared,
        // shown by the empty stored value.
        QTest::newRow("checks passed")
            << 0 << true << "Failed to write the updater to disc. No update was installed. "
            << "";
        // 200000 bytes arrive against a promised 200001, so the length message wins over the write
        // failure and the version stays.
        QTest::newRow("shorter than promised")
            << 1 << true << "Failed to download file. We got less bytes than we should."
            << "1.1";
        QTest::newRow("checksum differs")
            << 0 << false << "Failed to download file. The file does not match the checksum."
            << "1.1";
    }
    void failedWriteLeavesNothingBehind()
    {
        QFETCH(int, lengthChange);
        QFETCH(bool, rightChecksum);
        QFETCH(QString, message);
        // 200000 bytes against a 50000-byte file limit, so the write fails partway through.
        const QByteArray body = installerBytes(200000);
        offer(body, 200000 + lengthChange, rightChecksum ? md5Of(body) : md5Of("other"));
        {
            FileSizeLimit limit(50000);
            window_->InstallButton->click();
            QVERIFY(waitForOutcome());
        }
        QCOMPARE(messages_.messages, QStringList{message});
        QTEST(UpdaterEngine::LastUpdateVersion(), "stored");
        QVERIFY(launcher_.opened.isEmpty());
        // No partial file is left under any name.
        QCOMPARE(filesInTempFolder(), QStringList());
    }

    // A file-size limit makes the writing fail as a full disc does: the signal
    // the limit raises must not end the program with half an installer written.
    // In a child process, which starts with the signal's default action.
    void fileSizeLimitFailsTheWrite()
    {
        const QString folder = tempFolder();
        const QByteArray body = installerBytes(200000);
        // Flushes buffered output before fork, so the child does not write it a second time.
        std::fflush(nullptr);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // Set explicitly: if the file were written past the limit while this action is in
            // force, the child would end by the signal.
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 50000;
            setrlimit(RLIMIT_FSIZE, &limit);
            bool refused = false;
            {
                InstallerFile installer(folder);
                const bool created = installer.isWritten();
                installer.append(body);
                // The child succeeds only if the file was created, then stopped counting as
                // written after the failed append, still reports all 200000 bytes as its size, and
                // refuses placement with an empty path.
                refused = created && !installer.isWritten() && installer.size() == body.size() &&
                          installer.place([&] { return folder + QStringLiteral("/install.exe"); })
                              .isEmpty();
            }
            // _exit skips atexit handlers and static destructors, so the child does not run the
            // parent's teardown. The installer's destructor has already run at the end of the
            // block above.
            _exit(refused ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // A child ended by a signal fails here, with the signal's name in the report.
        QVERIFY2(!WIFSIGNALED(status), strsignal(WTERMSIG(status)));
        // Exit status 0 means every condition in the child held.
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(filesInTempFolder(), QStringList());
    }

    // A second offer during a download is shown, but the download keeps the
    // offer it started with to its end: its installer is judged by that
    // offer's length, checksum and signature, and no other is fetched. (The
    // bytes were hashed for the first signature; judged by a second one, a
    // good installer was refused.)
    void newOfferLeavesTheRunningDownloadAlone_data()
    {
        QTest::addColumn<bool>("sameSignature");
        QTest::addColumn<bool>("sameInstaller");
        QTest::newRow("same installer, same signature") << true << true;
        QTest::newRow("same installer, another signature") << false << true;
        QTest::newRow("another installer") << false << false;
    }
    void newOfferLeavesTheRunningDownloadAlone()
    {
        QFETCH(bool, sameSignature);
        QFETCH(bool, sameInstaller);
        const SigningKeyPair maker;
        // Signs with the private half of a freshly made pair and gives the signature as Base64
        // text.
        const auto sign = [&](const QByteArray &message) {
            return QString::fromLatin1(maker.sign(message).toBase64());
        };
        // The public half, installed through a local override for the span of this test.
        UpdateSigningKey key(maker.publicKey.toBase64());
        Seam<UpdateSigningKey>::Override keySeam(key);

        const QByteArray body = installerBytes(100000);
        offer(body, body.size(), md5Of(body));
        const QString url = window_->downloadURL();
        // offer takes no signature, so the same offer is made again with the body's signature
        // before Install is pressed.
        window_->Init(kVersion, QString(), url, body.size(), md5Of(body), sign(body));
        window_->InstallButton->click();
        // Before the answer has come: an offer again.
        const QByteArray other = installerBytes(3000);
        const QString otherUrl = server_->url(QStringLiteral("/other.exe")).toString();
        // Same URL, length and checksum, with either the same signature or one made for other
        // bytes.
        if (sameInstaller)
            window_->Init(kVersion, QString(), url, body.size(), md5Of(body),
                          sameSignature ? sign(body) : sign("another installer"));
        else
            window_->Init(QStringLiteral("1.3"), QString(), otherUrl, other.size(), md5Of(other),
                          sign(other));
        // The second offer leaves the URL of the running download in place.
        QCOMPARE(window_->downloadURL(), url);
        QVERIFY(waitForOutcome());
        QCOMPARE(messages_.messages, QStringList());
        // Exactly one installer launched, with the first offer's bytes, after the only request
        // made.
        QCOMPARE(launcher_.opened.size(), 1);
        QFile installed(launcher_.opened.first());
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QVERIFY(installed.readAll() == body);
        QCOMPARE(server_->requestedPaths, QStringList{"/install.exe"});
        QCOMPARE(quit_.statuses, QList<int>{0});
    }

    // The installer goes to disc as it arrives, never whole into memory
    // first, in a file without a name: nothing in the temporary folder shows
    // it, and nothing of it can outlive the program.
    void installerGoesToDiscAsItArrives()
    {
        const QByteArray body = installFromAStallingServer();
        // 50 is 50000 of the 100000 bytes, the half the stalling server sends.
        QTRY_COMPARE(window_->bar->value(), 50);
        QCOMPARE(filesInTempFolder(), QStringList());
        // Exactly one open file in the folder without a name, read through its /proc path.
        const QStringList unnamed = unnamedFilesIn(tempFolder());
        QCOMPARE(unnamed.size(), 1);
        QFile partial(unnamed.first());
        QVERIFY(partial.open(QIODevice::ReadOnly));
        // The first 50000 bytes are already in the file while the server waits.
        QVERIFY(partial.readAll() == body.left(50000));
        partial.close();
        // close returns true when the window accepts the close.
        QVERIFY(window_->close());
        // After closing, no descriptor to an unnamed file is left open.
        QCOMPARE(unnamedFilesIn(tempFolder()), QStringList());
        QCOMPARE(filesInTempFolder(), QStringList());
    }

    // Where the system has no unnamed files the working file has a name that
    // is not an installer's, and goes with the download.
    void namedWorkingFileGoesWithTheDownload()
    {
        {
            // Asks for the named mode directly, as on a system without unnamed files.
            InstallerFile installer(tempFolder(), InstallerFile::WorkingFile::Named);
            QVERIFY(installer.isWritten());
            QVERIFY(!installer.isUnnamed());
            installer.append("part of an installer");
            const QStringList files = filesInTempFolder();
            QCOMPARE(files.size(), 1);
            // The name carries the prefix and the .part suffix checked here, so it does not look
            // like an installer's name.
            QVERIFY2(files.first().startsWith(QLatin1String("tavimo-installer-")) &&
                         files.first().endsWith(QLatin1String(".part")),
                     qPrintable(files.first()));
        }
        // Destroyed without being placed, the working file removes its name.
        QCOMPARE(filesInTempFolder(), QStringList());
    }

    // Placed, an unnamed working file gets the free name, with every byte.
    void unnamedWorkingFileIsPlacedWhole()
    {
        QString path;
        {
            InstallerFile installer(tempFolder());
            QVERIFY(installer.isUnnamed());
            installer.append(installerBytes(70000));
            // Still invisible after 70000 bytes.
            QCOMPARE(filesInTempFolder(), QStringList());
            // place takes a callable giving the target path and returns the path it used.
            path =
                installer.place([this] { return tempFolder() + QStringLiteral("/install.exe"); });
        }
        QCOMPARE(path, tempFolder() + QStringLiteral("/install.exe"));
        QFile placed(path);
        QVERIFY(placed.open(QIODevice::ReadOnly));
        // Compared with bytes generated again from the same size, which installerBytes makes
        // identical.
        QVERIFY(placed.readAll() == installerBytes(70000));
        QCOMPARE(filesInTempFolder(), QStringList{QStringLiteral("install.exe")});
    }

    void nameTakenBetweenTestAndCreation_data()
    {
        QTest::addColumn<bool>("asLink");
        QTest::newRow("dangling link") << true;
        QTest::newRow("file") << false;
    }
    void nameTakenBetweenTestAndCreation()
    {
        QFETCH(bool, asLink);
        QDir folder(tempFolder());
        const QString target = scratch_->filePath(QStringLiteral("target"));
        int asked = 0;
        // Someone takes the first name just after it was found free.
        const auto freeName = [&]() -> QString {
            ++asked;
            const QString first = folder.filePath(QStringLiteral("install.exe"));
            if (asked > 1)
                return folder.filePath(QStringLiteral("install1.exe"));
            if (asLink)
                QFile::link(target, first);
            else if (QFile file(first); file.open(QIODevice::WriteOnly))
                file.write("theirs");
            return first;
        };
        QString path;
        {
            InstallerFile installer(tempFolder());
            QVERIFY(installer.isWritten());
            installer.append("ours");
            path = installer.place(freeName);
        }
        // The placing gave up the taken name and asked again, exactly once.
        QCOMPARE(path, folder.filePath(QStringLiteral("install1.exe")));
        QCOMPARE(asked, 2);
        QFile ours(path);
        QVERIFY(ours.open(QIODevice::ReadOnly));
        QCOMPARE(ours.readAll(), QByteArray("ours"));
        // Nothing was written through the link.
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(filesInTempFolder(), (QStringList{"install.exe", "install1.exe"}));
        // Another's file at the first name keeps its content.
        if (!asLink) {
            QFile theirs(folder.filePath(QStringLiteral("install.exe")));
            QVERIFY(theirs.open(QIODevice::ReadOnly));
            QCOMPARE(theirs.readAll(), QByteArray("theirs"));
        }
    }

    void closingEndsTheDownload_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("Cancel") << true;
        QTest::newRow("close box") << false;
    }
    void closingEndsTheDownload()
    {
        QFETCH(bool, byCancel);
        const QByteArray body = installFromAStallingServer();
        // Half the body arrives, then the server waits.
        QTRY_COMPARE(window_->bar->value(), 50);
        // A raw pointer that stays usable after the window stops being the shared one, until it is
        // deleted.
        UpdateWindow *closing = window_;
        if (byCancel)
            closing->CancelButton->click();
        else
            QVERIFY(closing->close());
        QVERIFY(closing->isHidden());
        // The socket has stopped.
        QVERIFY(!closing->sock->isActive());
        // Not yet deleted, but no longer the shared window: an offer now builds a new one.
        UpdateWindow *next = UpdateWindow::instance();
        QVERIFY(next != closing);
        delete next;
        // Whatever the socket might still report is ignored by a closed window.
        closing->sock_ReceiveProgress(100000, 100000, QByteArray());
        closing->sock_Error(2);
        closing->sock_PageReceived(QUrl(), 200, {}, body);
        // The closed window is deleted some time after closing, which nulls window_.
        QTRY_VERIFY(window_.isNull()); // discarded once closed
        QVERIFY(messages_.messages.isEmpty());
        QVERIFY(launcher_.opened.isEmpty());
        QVERIFY(quit_.statuses.isEmpty());
        QCOMPARE(filesInTempFolder(), QStringList());
        // A download ended by closing keeps the recorded version and leaves nothing behind.
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), kVersion);
    }

    void downloadsOnlyOverHttp()
    {
        // A local file that would pass both checks is still not taken.
        const QString local = scratch_->filePath(QStringLiteral("local.exe"));
        const QByteArray body = installerBytes(2000);
        QFile file(local);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(body);
        file.close();
        window_ = UpdateWindow::instance();
        // A file URL with the right length and checksum.
        window_->Init(kVersion, QString(), QUrl::fromLocalFile(local).toString(), 2000,
                      md5Of(body));
        window_->InstallButton->click();
        QVERIFY(waitForOutcome());
        // The download fails as a network error, clears the recorded version and launches nothing.
        QCOMPARE(messages_.messages,
                 QStringList{QStringLiteral("Download failed with a network error: 301")});
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QString());
        QVERIFY(launcher_.opened.isEmpty());
    }

    void returnInstallsEscapeCancels()
    {
        const QByteArray body = installerBytes(1000);
        offer(body, 1000, md5Of(body));
        QVERIFY(QTest::qWaitForWindowActive(window_));
        // Return presses the default button, which is Install.
        QTest::keyClick(window_, Qt::Key_Return);
        QTRY_VERIFY(!window_->InstallButton->isEnabled());
        QVERIFY(waitForOutcome());
        // After the outcome, Escape closes the window, and it is deleted.
        QTest::keyClick(window_, Qt::Key_Escape);
        QTRY_VERIFY(window_.isNull());
    }

    // A second offer reaches the window the user minimized: it comes back,
    // in front, with the new version.
    void offerRestoresAMinimizedWindow()
    {
        window_ = UpdateWindow::instance();
        window_->Init(kVersion, QString(), QString(), 0, QString());
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        window_->showMinimized();
        QTRY_VERIFY(window_->isMinimized());

        // instance() returns the same window, and the new Init brings it back, shows it, makes it
        // active and shows version 1.3.
        UpdateWindow::instance()->Init(QStringLiteral("1.3"), QString(), QString(), 0, QString());
        QCOMPARE(UpdateWindow::instance(), window_.data());
        QVERIFY(!window_->isMinimized());
        QVERIFY(window_->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), window_.data());
        QCOMPARE(window_->StaticText1->text(), QStringLiteral("An Update was found: 1.3"));
    }

    void showsReleaseNotes()
    {
        LocalHttpServer::Response page;
        page.contentType = "text/html; charset=utf-8";
        // A UTF-8 page with a style sheet, a relative and a file image, a relative and a file
        // link, and a script.
        page.body = "<html><head><link rel=\"stylesheet\" href=\"style.css\"></head><body>"
                    "<h1>Tavimo 1.1 \xc3\xa9t\xc3\xa9</h1><p><img src=\"shot.png\">"
                    "<img src=\"file:///etc/hostname\"></p>"
                    "<a href=\"more.html\">more</a> <a href=\"file:///bin/sh\">local</a>"
                    "<script>document.write('scripted')</script></body></html>";
        server_->serve(QStringLiteral("/notes.html"), page);
        window_ = UpdateWindow::instance();
        window_->Init(kVersion, server_->url(QStringLiteral("/notes.html")).toString(), QString(),
                      0, QString());
        // QTRY, since the notes arrive asynchronously. The accented text shows the page was read
        // as UTF-8.
        QTRY_VERIFY(window_->web->toPlainText().contains(QStringLiteral("Tavimo 1.1 été")));
        QVERIFY(!window_->web->toPlainText().contains(QStringLiteral("scripted")));
        // The page's images and style sheet were not fetched.
        QCOMPARE(server_->requestedPaths, QStringList{"/notes.html"});

        // The relative link is resolved against the notes URL and handed to the URL opener. The
        // file link reaches no opener.
        emit window_->web->anchorClicked(QUrl(QStringLiteral("more.html")));
        emit window_->web->anchorClicked(QUrl(QStringLiteral("file:///bin/sh")));
        QCOMPARE(urls_.opened, QList<QUrl>{server_->url(QStringLiteral("/more.html"))});

        // A later offer without notes shows an empty view.
        window_->Init(QStringLiteral("1.2"), QString(), QString(), 0, QString());
        QCOMPARE(window_->web->toPlainText(), QString());
    }
};

// Because the test includes QApplication, QTEST_MAIN creates a QApplication, which the windows
// need, and runs every private slot as a test.
QTEST_MAIN(TestUpdateWindow)
#include "tst_updatewindow.moc"
