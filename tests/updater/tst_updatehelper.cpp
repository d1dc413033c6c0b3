// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The real update helper, tavimo-update, driven as the timer drives it
// (UpdateHelperJob) against a loopback HTTP server: a check, the release
// notes and a download, with and without a signing key (signed_update_helper
// is the helper with the test's key), in its sandbox; its input's end and a
// request that breaks the protocol; and the maker's `check FEED_URL`.
#include "tests/support/Appcast.h"
#include "tests/support/HostileHeads.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/Md5Of.h"
#include "tests/support/SignedFeed.h"
#include "tests/support/SigningKeyPair.h"
#include "tests/support/TemporaryTempFolder.h"
#include "updater/protocol/HelperMessageWriter.h"
#include "updater/protocol/UpdateHelperJob.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <optional>

namespace {

// Both paths are fixed at build time by macros. run() defaults to kHelper, and tests pass
// kSignedHelper where the helper must check signatures with the maker's key.
const QString kHelper = QStringLiteral(TAVIMO_UPDATE_HELPER);
const QString kSignedHelper = QStringLiteral(TAVIMO_SIGNED_UPDATE_HELPER);

// The maker's key and another one, the same on every run.
const SigningKeyPair &makerKey()
{
    // A function-local static is built once, on the first call, from a 32-byte seed of one
    // repeated byte. The key and its signatures therefore match across runs and between a data
    // function and its test. otherKey differs only in the fill byte, so the two are different
    // keys.
    static const SigningKeyPair key(QByteArray(32, 'm'));
    return key;
}
const SigningKeyPair &otherKey()
{
    static const SigningKeyPair key(QByteArray(32, 'o'));
    return key;
}

// Signed a minute ago: within a day of the user's clock.
qint64 aMinuteAgo()
{
    // Sixty seconds back keeps the signing time in the past of the helper's clock. It stays far
    // inside the day it allows, unlike the "week ahead" row.
    return QDateTime::currentSecsSinceEpoch() - 60;
}

// The signature's text in a feed that signedFeed() signed, and its time.
QByteArray signatureTextOf(const QByteArray &feed)
{
    // lastIndexOf finds the last marker, and adding 9, the marker's length, lands on the
    // signature's first character. mid then takes everything up to the following " -->". For
    // example, a marker at offset 100 gives text starting at 109.
    const qsizetype at = feed.lastIndexOf(" ed25519=") + 9;
    return feed.mid(at, feed.indexOf(" -->", at) - at);
}
std::optional<QByteArray> signingTimeOf(const QByteArray &feed)
{
    // Unlike signatureTextOf, this returns nullopt when the feed carries no "time=". The value
    // runs from just past the 5-character key to the next space, so "time=123 x" yields "123".
    const qsizetype at = feed.lastIndexOf("time=");
    if (at < 0)
        return std::nullopt;
    return feed.mid(at + 5, feed.indexOf(' ', at) - at - 5);
}

QByteArray sha256Hex(const QByteArray &bytes)
{
    // Produces lower-case hex text, the form the notes digest and the feed's tavimo:sha256
    // attribute carry.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// What one job of the helper reported.
struct Outcome
{
    std::optional<HelperCheckResult> check;
    std::optional<HelperNotesResult> notes;
    std::optional<HelperDownloadResult> download;
    std::optional<UpdateHelperJob::Failure> failure;
    // Holds only the first argument of progress, in arrival order. downloadsTheInstaller checks
    // that it rises strictly and ends at the installer's size.
    QList<qint64> received; // each progress
    // The helper's standard error as the job collected it, printed by QVERIFY2 when an expected
    // result is missing.
    QByteArray errorOutput;
};

// Runs `request` in `program` until the job has its outcome and the helper is gone.
Outcome run(const UpdateHelperJob::Request &request, const QString &program = kHelper)
{
    // All handlers are connected before start(), so no signal is lost. The lambdas capture outcome
    // by reference, which holds because job lives in this scope until the return.
    Outcome outcome;
    UpdateHelperJob job(request, program, {});
    QObject::connect(&job, &UpdateHelperJob::progress,
                     [&](qint64 received, qint64) { outcome.received.append(received); });
    QObject::connect(&job, &UpdateHelperJob::checkFinished,
                     [&](const HelperCheckResult &result) { outcome.check = result; });
    QObject::connect(&job, &UpdateHelperJob::notesFinished,
                     [&](const HelperNotesResult &result) { outcome.notes = result; });
    QObject::connect(&job, &UpdateHelperJob::downloadFinished,
                     [&](const HelperDownloadResult &result) { outcome.download = result; });
    QObject::connect(&job, &UpdateHelperJob::failed,
                     [&](UpdateHelperJob::Failure failure) { outcome.failure = failure; });
    job.start();
    // Waiting for the process to be gone as well as the job done means the helper no longer runs
    // when the caller inspects the temporary folder. A timeout only warns, so the caller's
    // QVERIFY2 reports the missing result.
    if (!QTest::qWaitFor([&] { return job.isDone() && !job.isHelperRunning(); }, 60000))
        qWarning("the helper's job did not end");
    outcome.errorOutput = job.errorOutput();
    return outcome;
}

// The defaults describe a manual check from running version 1.0 in English. The feeds in these
// tests list 1.1, so it counts as newer.
HelperCheckRequest checkOf(const QUrl &feed, const QString &running = QStringLiteral("1.0"))
{
    HelperCheckRequest check;
    check.manual = true;
    check.feed = feed.toString();
    check.runningVersion = running;
    check.language = QStringLiteral("en");
    return check;
}

// The line of /proc/PID/status that starts with `name`.
QByteArray statusLine(qint64 pid, const QByteArray &name)
{
    // An unreadable status file, for example of a process already gone, yields an empty line,
    // which fails the caller's comparison.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : status.readAll().split('\n')) {
        // simplified() folds the tab after the field name into one space, so "Seccomp:\t2"
        // compares as "Seccomp: 2".
        if (line.startsWith(name))
            return line.simplified();
    }
    return {};
}

} // namespace

// Each slot starts its own LocalHttpServer on loopback. Most drive the helper through run() and
// UpdateHelperJob; endsWithItsInput, refusesARequestThatBreaksTheProtocol and
// checksAFeedForTheMaker start it with QProcess so they can control its input or arguments
// directly.
class TestUpdateHelper : public QObject
{
    Q_OBJECT

private:
    // init() makes a fresh folder for every test function and data row, and cleanup() drops it.
    // Tests read its path to see which files the helper left behind.
    std::optional<TemporaryTempFolder> temporary_;

private slots:
    void initTestCase()
    {
        // Set in the process environment before any helper starts, carrying the maker's public key
        // as base64.
        qputenv("TAVIMO_TEST_UPDATE_KEY", makerKey().publicKey.toBase64());
        // LeakSanitizer cannot trace threads in the sandbox (sanitized builds).
        qputenv("ASAN_OPTIONS", "detect_leaks=0");
    }

    // Runs before each row, so no row sees another row's files.
    void init() { temporary_.emplace(); }
    void cleanup() { temporary_.reset(); }

    // offered is the stored last offered version and listedBefore the stored "current version
    // listed" flag. The last four columns are the expected result, with an empty stored meaning
    // the helper asks to store nothing.
    void checksTheFeed_data()
    {
        using namespace Appcast;
        using Result = HelperCheckResult;
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<LocalHttpServer::Ending>("ending");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("listedBefore");
        QTest::addColumn<Result::Outcome>("outcome");
        QTest::addColumn<Result::Failure>("failure");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("stored");
        const auto complete = LocalHttpServer::Ending::Complete;
        // 1.1 is newer than the running 1.0 and nothing was offered before, so it is found and the
        // helper asks to store 1.1 as offered.
        QTest::addRow("found") << feed(item("1.1")) << complete << QString() << false
                               << Result::Outcome::Found << Result::Failure::NoFailure << "1.1"
                               << false << "1.1";
        // 1.0 appears before 1.1, yet 1.1 is still the offer and the result reports the running
        // version as listed.
        QTest::addRow("current version listed first")
            << feed(item("1.0") + item("1.1")) << complete << QString() << false
            << Result::Outcome::Found << Result::Failure::NoFailure << "1.1" << true << "1.1";
        // A feed holding only the running version gives None, reports it listed and stores
        // nothing.
        QTest::addRow("the current version only")
            << feed(item("1.0")) << complete << QString() << false << Result::Outcome::None
            << Result::Failure::NoFailure << QString() << true << QString();
        // The same feed as "found" gives None once 1.1 is the stored last offer, so a non-manual
        // check does not offer it again.
        QTest::addRow("offered before")
            << feed(item("1.1")) << complete << "1.1" << false << Result::Outcome::None
            << Result::Failure::NoFailure << QString() << false << QString();
        // A body that is no feed fails as UnreadableFeed. currentVersionListed comes back as the
        // stored true, not a fresh false.
        QTest::addRow("unreadable, the answer before stands")
            << QByteArray("not a feed") << complete << QString() << true << Result::Outcome::Failed
            << Result::Failure::UnreadableFeed << QString() << true << QString();
        // The server cuts the connection inside the body, which reports as Transfer rather than
        // UnreadableFeed.
        QTest::addRow("cut off") << feed(item("1.1")) << LocalHttpServer::Ending::DropMidBody
                                 << QString() << false << Result::Outcome::Failed
                                 << Result::Failure::Transfer << QString() << false << QString();
    }

    void checksTheFeed()
    {
        QFETCH(QByteArray, body);
        QFETCH(LocalHttpServer::Ending, ending);
        QFETCH(QString, offered);
        QFETCH(bool, listedBefore);
        QFETCH(HelperCheckResult::Outcome, outcome);
        QFETCH(HelperCheckResult::Failure, failure);
        QFETCH(QString, version);
        QFETCH(bool, listed);
        QFETCH(QString, stored);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response response;
        response.body = body;
        response.ending = ending;
        server.serve(QStringLiteral("/appcast.xml"), response);
        HelperCheckRequest check = checkOf(server.url(QStringLiteral("/appcast.xml")));
        // Unlike checkOf's default, this test runs the check with manual off, alongside the stored
        // offer and listing.
        check.manual = false;
        check.lastUpdateVersion = offered;
        check.currentVersionListed = listedBefore;

        const Outcome result = run(check);
        QVERIFY2(result.check, result.errorOutput.constData());
        QCOMPARE(result.check->outcome, outcome);
        QCOMPARE(result.check->failure, failure);
        QCOMPARE(result.check->offer.version, version);
        QCOMPARE(result.check->currentVersionListed, listed);
        // value_or alone cannot tell "store an empty string" from "store nothing", so the next
        // line compares presence against the row's emptiness.
        QCOMPARE(result.check->storeLastUpdateVersion.value_or(QString()), stored);
        QCOMPARE(result.check->storeLastUpdateVersion.has_value(), !stored.isEmpty());
        // Without a key, nothing of the feed's signing is stored.
        QVERIFY(!result.check->storeFeedSigningTime);
        // The expected address is the enclosure's as written in the feed, on port 1 rather than
        // the test server's port, so only the text is compared.
        if (outcome == HelperCheckResult::Outcome::Found)
            QCOMPARE(result.check->offer.url, QStringLiteral("http://127.0.0.1:1/install-1.1.exe"));
    }

    void anUnknownHostIsNoConnection()
    {
        // The .invalid top-level name is reserved and never resolves, so the failure is
        // NoConnection rather than Transfer.
        const Outcome result =
            run(checkOf(QUrl(QStringLiteral("http://tavimo-update.invalid/appcast.xml"))));
        QVERIFY2(result.check, result.errorOutput.constData());
        QCOMPARE(result.check->outcome, HelperCheckResult::Outcome::Failed);
        QCOMPARE(result.check->failure, HelperCheckResult::Failure::NoConnection);
    }

    // storedTime and storedSignature are what the check remembers of the last signed feed it
    // accepted. read expects Found, and storesSigning expects the helper to ask to store the new
    // time and signature.
    void keepsTheSignedFeedRules_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("storedTime");
        QTest::addColumn<QString>("storedSignature");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("storesSigning");
        const QByteArray feed = Appcast::feed(Appcast::item("1.1"));
        const qint64 time = aMinuteAgo();
        // One signed feed serves several rows. Its signature text is reused as the stored one in
        // the "read again" row.
        const QByteArray signedByMaker = signedFeed(feed, time, makerKey());
        const QString signature = QString::fromLatin1(signatureTextOf(signedByMaker));
        // The stored signing is an hour older and has another signature, so the feed is accepted
        // and its signing stored.
        QTest::addRow("signed, newer than stored")
            << signedByMaker << time - 3600 << QStringLiteral("b2xk") << true << true;
        QTest::addRow("signed, nothing stored")
            << signedByMaker << qint64(0) << QString() << true << true;
        // The same second and the same signature as stored: the feed is read, but there is nothing
        // new to store.
        QTest::addRow("the feed stored, read again")
            << signedByMaker << time << signature << true << false;
        // The stored second with a different signature is refused. At an equal time the signature
        // must be the stored one.
        QTest::addRow("another feed of the stored second")
            << signedByMaker << time << QStringLiteral("b3RoZXI=") << false << false;
        // The stored time is one second later than the feed's, so the feed counts as older and is
        // refused.
        QTest::addRow("older than stored")
            << signedByMaker << time + 1 << QStringLiteral("bmV3ZXI=") << false << false;
        QTest::addRow("signed by another key")
            << signedFeed(feed, time, otherKey()) << qint64(0) << QString() << false << false;
        QTest::addRow("not signed") << feed << qint64(0) << QString() << false << false;
        // Seven days times 86400 seconds ahead of now, far past the day the helper allows.
        QTest::addRow("signed a week ahead") << signedFeed(feed, time + 7 * 24 * 3600, makerKey())
                                             << qint64(0) << QString() << false << false;
    }

    void keepsTheSignedFeedRules()
    {
        QFETCH(QByteArray, body);
        QFETCH(qint64, storedTime);
        QFETCH(QString, storedSignature);
        QFETCH(bool, read);
        QFETCH(bool, storesSigning);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response response;
        response.body = body;
        server.serve(QStringLiteral("/appcast.xml"), response);
        HelperCheckRequest check = checkOf(server.url(QStringLiteral("/appcast.xml")));
        check.feedSigningTime = storedTime;
        check.feedSignature = storedSignature;

        // Only the signed helper checks the feed signature. With kHelper, checksTheFeed shows
        // nothing of the signing is stored.
        const Outcome result = run(check, kSignedHelper);
        QVERIFY2(result.check, result.errorOutput.constData());
        QCOMPARE(result.check->outcome,
                 read ? HelperCheckResult::Outcome::Found : HelperCheckResult::Outcome::Failed);
        QCOMPARE(result.check->storeFeedSigningTime.has_value(), storesSigning);
        QCOMPARE(result.check->storeFeedSignature.has_value(), storesSigning);
        if (storesSigning) {
            // The expected time is the body's own "time=" text, compared as decimal text through
            // QByteArray::number. The signature is compared as Latin-1 text.
            const std::optional<QByteArray> time = signingTimeOf(body);
            QVERIFY(time);
            QCOMPARE(QByteArray::number(*result.check->storeFeedSigningTime), *time);
            QCOMPARE(result.check->storeFeedSignature->toLatin1(), signatureTextOf(body));
        }
    }

    // rightDigest says whether the request carries the SHA-256 of the bytes the helper is meant to
    // get. path may carry surrounding white space or be very long.
    void rebuildsTheNotes_data()
    {
        QTest::addColumn<bool>("signedHelper");
        QTest::addColumn<bool>("rightDigest");
        QTest::addColumn<QString>("path");
        QTest::addColumn<HelperNotesResult::Outcome>("outcome");
        QTest::addColumn<HelperNotesResult::Failure>("failure");
        const QString notes = QStringLiteral("/notes.html");
        // One slash, 1900 'n' characters and "/notes.html" make a 1912-character path.
        // rebuildsTheNotes picks this row by its length over 1000.
        const QString longNotes = QLatin1Char('/') + QString(1900, QLatin1Char('n')) + notes;
        // With the plain helper a wrong digest still yields a Page, because the digest is not
        // checked without a key.
        QTest::addRow("without a key")
            << false << false << notes << HelperNotesResult::Outcome::Page
            << HelperNotesResult::Failure::NoFailure;
        QTest::addRow("verified") << true << true << notes << HelperNotesResult::Outcome::Page
                                  << HelperNotesResult::Failure::NoFailure;
        QTest::addRow("not verified")
            << true << false << notes << HelperNotesResult::Outcome::Failed
            << HelperNotesResult::Failure::Unverified;
        // "/gone.html" is never registered with the server, yet the row still expects a Page.
        QTest::addRow("no such page")
            << false << false << QStringLiteral("/gone.html") << HelperNotesResult::Outcome::Page
            << HelperNotesResult::Failure::NoFailure;
        // The digest matches exactly the bytes received of an overlong page, yet the result is
        // Unverified: a page cut at the bound does not verify.
        QTest::addRow("cut off at the bound, its first bytes' digest")
            << true << true << QStringLiteral("/huge.html") << HelperNotesResult::Outcome::Failed
            << HelperNotesResult::Failure::Unverified;
        // The server is registered at the trimmed path, while the request keeps the white space
        // around the address.
        QTest::addRow("white space around the address")
            << false << false << QStringLiteral(" \n/notes.html\n ")
            << HelperNotesResult::Outcome::Page << HelperNotesResult::Failure::NoFailure;
        QTest::addRow("rebuilt past the protocol's bound")
            << false << false << longNotes << HelperNotesResult::Outcome::Failed
            << HelperNotesResult::Failure::TooLarge;
    }

    void rebuildsTheNotes()
    {
        QFETCH(bool, signedHelper);
        QFETCH(bool, rightDigest);
        QFETCH(QString, path);
        QFETCH(HelperNotesResult::Outcome, outcome);
        QFETCH(HelperNotesResult::Failure, failure);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response page;
        page.contentType = "text/html; charset=utf-8";
        page.body = "<p onclick=\"x()\">Faster clock.</p><script>alert(1)</script>";
        if (path.size() > 1000) {
            // Every link resolved against the page's long address: a page of
            // some 15 kB rebuilt to more than a mebibyte.
            page.body = QByteArray("<p><a href=\"a\">x</a></p>").repeated(700);
        }
        // By default the vouched bytes are the whole served body, so a right digest matches what
        // the server sends.
        QByteArray vouched = page.body;
        if (path == QLatin1String("/huge.html")) {
            // The digest of the bytes the helper receives of a page past its
            // bound: the bound's worth and the byte that shows it was passed.
            page.body = QByteArray("<p>Faster clock.</p>").leftJustified(3 * 1024 * 1024, ' ');
            // Of a 3 MiB space-padded body, the first 1048577 bytes are vouched: 1 MiB plus one.
            vouched = page.body.left(1024 * 1024 + 1);
        }
        const QString served = path.trimmed();
        server.serve(served, page);
        HelperNotesRequest notes{path.startsWith(QLatin1Char('/'))
                                     ? server.url(path).toString()
                                     : path.replace(served, server.url(served).toString()),
                                 QString::fromLatin1(sha256Hex(vouched))};
        // The digest of other text, so it matches nothing the server sends.
        if (!rightDigest)
            notes.digest = QString::fromLatin1(sha256Hex("another page"));

        const Outcome result = run(notes, signedHelper ? kSignedHelper : kHelper);
        QVERIFY2(result.notes, result.errorOutput.constData());
        QCOMPARE(result.notes->outcome, outcome);
        QCOMPARE(result.notes->failure, failure);
        // Content is checked only on rows serving notes.html. The text must survive while the
        // event attribute and the script are dropped.
        if (outcome == HelperNotesResult::Outcome::Page &&
            path.contains(QLatin1String("/notes.html"))) {
            QVERIFY(result.notes->page.contains(QStringLiteral("Faster clock.")));
            QVERIFY(!result.notes->page.contains(QStringLiteral("onclick")));
            QVERIFY(!result.notes->page.contains(QStringLiteral("alert")));
        }
    }

    // A release-notes page whose head passes its bounds is no page; one whose
    // body passes its bound is rebuilt from what came before it; either way
    // the connection is closed at once. (A trickle is given up at the
    // socket's deadline, tst_transferbounds.)
    void holdsTheNotesTransferToItsBounds_data()
    {
        // start is written as soon as the connection is served. piece, when it is not empty, is
        // then repeated without end.
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<HelperNotesResult::Outcome>("outcome");
        const QByteArray lines = HostileHeads::manyLines();
        const QByteArray oversizedHead = HostileHeads::oversized("<p>x");
        const auto failed = HelperNotesResult::Outcome::Failed;
        QTest::addRow("one endless line")
            << QByteArray("HTTP/1.1 200 OK\r\nX-Endless: ") << QByteArray(16 * 1024, 'a') << failed;
        QTest::addRow("endless lines") << QByteArray("HTTP/1.1 200 OK\r\n") << lines << failed;
        QTest::addRow("endless wide lines")
            << QByteArray("HTTP/1.1 200 OK\r\n") << "X-Wide: " + QByteArray(2000, 'w') + "\r\n"
            << failed;
        // The piece is empty, so the whole oversized head is the only thing written.
        QTest::addRow("a head of 2 MiB sent whole") << oversizedHead << QByteArray() << failed;
        // The head is well-formed and ends, then a body grows without end. The Page is rebuilt
        // from the text before the bound.
        QTest::addRow("an endless body")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n<p>Faster clock.</p>")
            << QByteArray(64 * 1024, 'x') << HelperNotesResult::Outcome::Page;
    }

    void holdsTheNotesTransferToItsBounds()
    {
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, piece);
        QFETCH(HelperNotesResult::Outcome, outcome);
        LocalHttpServer server;
        QVERIFY(server.listen());
        server.serveRaw(QStringLiteral("/notes.html"), [start, piece](QTcpSocket *socket) {
            socket->write(start);
            if (piece.isEmpty())
                return;
            // As fast as the helper takes it, without end.
            auto write = [socket, piece] {
                // Keeps at most about four pieces queued, topping up on each bytesWritten. With a
                // 64 KiB piece it writes only while under 256 KiB are pending, so the server
                // follows the helper's reading pace.
                if (socket->bytesToWrite() < 4 * piece.size())
                    socket->write(piece);
            };
            // Using the socket as context ties the connection to the socket's life, so the writer
            // stops when the socket is destroyed.
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, write);
            write();
        });
        const Outcome result =
            run(HelperNotesRequest{server.url(QStringLiteral("/notes.html")).toString(), {}});
        QVERIFY2(result.notes, result.errorOutput.constData());
        QCOMPARE(result.notes->outcome, outcome);
        if (outcome == HelperNotesResult::Outcome::Page)
            QVERIFY(result.notes->page.contains(QStringLiteral("Faster clock.")));
        else
            QCOMPARE(result.notes->failure, HelperNotesResult::Failure::Transfer);
        // QTRY_COMPARE waits for the server to see the helper close the connection, exactly once
        // per row.
        QTRY_COMPARE(server.closedByClient, 1);
    }

    void notesOnlyFromTheWeb()
    {
        // A file: address is not read and fails as Transfer, like a failed web request.
        const Outcome result = run(HelperNotesRequest{QStringLiteral("file:///etc/passwd"), {}});
        QVERIFY2(result.notes, result.errorOutput.constData());
        QCOMPARE(result.notes->outcome, HelperNotesResult::Outcome::Failed);
        QCOMPARE(result.notes->failure, HelperNotesResult::Failure::Transfer);
    }

    // lengthOffset is added to the served size to form the length in the request. rightSignature
    // chooses between the maker's key and the other key for the installer's signature.
    void downloadsTheInstaller_data()
    {
        QTest::addColumn<bool>("signedHelper");
        QTest::addColumn<LocalHttpServer::Ending>("ending");
        QTest::addColumn<int>("lengthOffset");
        QTest::addColumn<bool>("rightMd5");
        QTest::addColumn<bool>("rightSignature");
        QTest::addColumn<HelperDownloadResult::Failure>("failure");
        const auto complete = LocalHttpServer::Ending::Complete;
        using Failure = HelperDownloadResult::Failure;
        // The plain helper writes the installer even with the other key's signature, because it
        // checks no signature.
        QTest::addRow("written") << false << complete << 0 << true << false << Failure::NoFailure;
        QTest::addRow("written, signed")
            << true << complete << 0 << true << true << Failure::NoFailure;
        // An offset of -1 offers one byte less than is served, so the download is longer than
        // offered.
        QTest::addRow("longer than offered")
            << false << complete << -1 << true << false << Failure::Length;
        QTest::addRow("shorter than offered")
            << false << complete << 1 << true << false << Failure::Length;
        QTest::addRow("another MD5")
            << false << complete << 0 << false << false << Failure::Checksum;
        // The signed helper refuses the other key's signature as Signature, even though length and
        // MD5 hold.
        QTest::addRow("a signature that does not hold")
            << true << complete << 0 << true << false << Failure::Signature;
        QTest::addRow("the connection drops") << false << LocalHttpServer::Ending::DropMidBody << 0
                                              << true << false << Failure::Network;
    }

    void downloadsTheInstaller()
    {
        QFETCH(bool, signedHelper);
        QFETCH(LocalHttpServer::Ending, ending);
        QFETCH(int, lengthOffset);
        QFETCH(bool, rightMd5);
        QFETCH(bool, rightSignature);
        QFETCH(HelperDownloadResult::Failure, failure);
        LocalHttpServer server;
        QVERIFY(server.listen());
        QByteArray installer;
        // 307200 bytes where byte i is 7i mod 251: 0, 7, 14 and so on, wrapping to 1 at i = 36.
        // The pattern repeats every 251 bytes, which divides no power-of-two block size, so a
        // dropped or repeated block changes the comparison.
        for (int i = 0; i < 300 * 1024; ++i)
            installer += char(i * 7 % 251);
        LocalHttpServer::Response response;
        response.body = installer;
        response.ending = ending;
        server.serve(QStringLiteral("/Tavimo-1.1-setup.exe"), response);
        // The fields in order are version, address, offered length, MD5 and the base64 Ed25519
        // signature.
        const HelperDownloadRequest request{
            QStringLiteral("1.1"), server.url(QStringLiteral("/Tavimo-1.1-setup.exe")).toString(),
            qint32(installer.size() + lengthOffset), rightMd5 ? md5Of(installer) : md5Of("another"),
            QString::fromLatin1(
                (rightSignature ? makerKey() : otherKey()).sign(installer).toBase64())};

        const Outcome result = run(request, signedHelper ? kSignedHelper : kHelper);
        QVERIFY2(result.download, result.errorOutput.constData());
        QCOMPARE(result.download->failure, failure);
        // Hidden files are listed too, so a partial file whose name starts with a dot also counts.
        const QStringList left = QDir(temporary_->path()).entryList(QDir::Files | QDir::Hidden);
        // Every failure must leave the folder empty, with no partial installer behind.
        if (failure != HelperDownloadResult::Failure::NoFailure) {
            QCOMPARE(result.download->outcome, HelperDownloadResult::Outcome::Failed);
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
            return;
        }
        QCOMPARE(result.download->outcome, HelperDownloadResult::Outcome::Written);
        // Both sides are canonical, so a symbolic link in the temporary path does not fail the
        // comparison.
        QCOMPARE(QFileInfo(result.download->path).dir().canonicalPath(),
                 QDir(temporary_->path()).canonicalPath());
        QCOMPARE(QFileInfo(result.download->path).fileName(), QStringLiteral("install.exe"));
        QFile written(result.download->path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.readAll() == installer);
        QVERIFY(!result.received.isEmpty());
        QCOMPARE(result.received.last(), qint64(installer.size()));
        // Each progress report must be strictly larger than the one before.
        for (qsizetype i = 1; i < result.received.size(); ++i)
            QVERIFY(result.received.at(i) > result.received.at(i - 1));
    }

    void runsInItsSandbox()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response silent;
        // The server takes the request but never answers, so the helper stays in its network step
        // long enough to be inspected.
        silent.ending = LocalHttpServer::Ending::Silent;
        server.serve(QStringLiteral("/appcast.xml"), silent);
        UpdateHelperJob job(checkOf(server.url(QStringLiteral("/appcast.xml"))), kHelper, {});
        QSignalSpy asked(&server, &LocalHttpServer::requested);
        job.start();
        // Asking the network, it is in its sandbox: for every thread of its own.
        QVERIFY(asked.wait(20000));
        const qint64 pid = job.helperProcessId();
        // In procfs NoNewPrivs 1 means the no-new-privileges flag is set, and Seccomp 2 means a
        // seccomp filter is active.
        QCOMPARE(statusLine(pid, "NoNewPrivs:"), QByteArray("NoNewPrivs: 1"));
        QCOMPARE(statusLine(pid, "Seccomp:"), QByteArray("Seccomp: 2"));
        QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(!threads.isEmpty());
        // Every thread must show the filter, not just the main one. This file is read raw, so the
        // tab stays in "Seccomp:\t2".
        for (const QString &thread : threads) {
            QFile status(tasks.filePath(thread + QStringLiteral("/status")));
            QVERIFY(status.open(QIODevice::ReadOnly));
            QVERIFY2(status.readAll().contains("Seccomp:\t2"), qPrintable(thread));
        }
        // The helper's standard error names the sandbox layers it set up, Landlock and seccomp
        // among them.
        QVERIFY(job.errorOutput().contains("tavimo-update: sandbox: no-new-privileges landlock="));
        QVERIFY(job.errorOutput().contains(" seccomp"));
        // The job is given up and the test waits up to 10 seconds, so no helper outlives the test.
        job.giveUp();
        QVERIFY(QTest::qWaitFor([&] { return !job.isHelperRunning(); }, 10000));
    }

    void endsWithItsInput()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response silent;
        silent.ending = LocalHttpServer::Ending::Silent;
        server.serve(QStringLiteral("/appcast.xml"), silent);
        // QProcess is used directly instead of UpdateHelperJob, so the test can close the helper's
        // input itself.
        QProcess helper;
        QSignalSpy asked(&server, &LocalHttpServer::requested);
        helper.start(kHelper, {});
        QVERIFY(helper.waitForStarted());
        // The encoded check request written as the helper's whole input, while the channel stays
        // open until the server is reached.
        helper.write(
            HelperMessageWriter::encode(checkOf(server.url(QStringLiteral("/appcast.xml")))));
        QVERIFY(asked.wait(20000));
        // The timer gone: the helper ends by itself, at once, with nothing said.
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(10000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        // Exit code 2 marks input that ended mid-job, unlike the 3 of a request that breaks the
        // protocol.
        QCOMPARE(helper.exitCode(), 2);
        QCOMPARE(helper.readAllStandardOutput(), QByteArray());
    }

    void refusesARequestThatBreaksTheProtocol_data()
    {
        // The rows cover text that is no message, a progress answer sent the wrong way, two
        // requests where one is allowed, and a request naming protocol version 2.
        QTest::addColumn<QByteArray>("request");
        QTest::addRow("garbage") << QByteArray("garbage\n");
        QTest::addRow("an answer") << HelperMessageWriter::encode(HelperProgress{1, 2});
        QTest::addRow("two requests")
            << HelperMessageWriter::encode(HelperNotesRequest{}).repeated(2);
        QTest::addRow("another version")
            << QByteArray(R"({"address":"","digest":"","tavimo-update":2,"type":"notes"})"
                          "\n");
    }

    void refusesARequestThatBreaksTheProtocol()
    {
        QFETCH(QByteArray, request);
        QProcess helper;
        helper.start(kHelper, {});
        QVERIFY(helper.waitForStarted());
        // The input stays open: the status is the request's, not the input's end.
        helper.write(request);
        QVERIFY(helper.waitForFinished(20000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 3);
        QCOMPARE(helper.readAllStandardOutput(), QByteArray());
    }

    // feedKind chooses how the feed is built and signed, options are extra arguments after the
    // address, status is the expected exit code, and lines are output lines that must each appear
    // ending in a newline.
    void checksAFeedForTheMaker_data()
    {
        QTest::addColumn<QString>("feedKind");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        const QString key = QString::fromLatin1(makerKey().publicKey.toBase64());
        // Without a key every signature check reports "not checked", and the status is still 0.
        QTest::addRow("unsigned, no key")
            << "unsigned" << QStringList() << 0
            << QStringList{"version: 1.1", "length: 4096",
                           "feed signature: none (not checked: no public key)",
                           "notes check: fetched (digest not checked: no public key)",
                           "installer: length and MD5 hold (signature not checked: no public key)"};
        QTest::addRow("signed, with the key")
            << "signed" << QStringList{"--public-key", key} << 0
            << QStringList{"version: 1.1", "notes check: digest holds",
                           "installer: length, MD5 and signature hold"};
        // A feed signed by the other key fails its signature check with status 2.
        QTest::addRow("signed by another key") << "other" << QStringList{"--public-key", key} << 2
                                               << QStringList{"feed signature: does not hold"};
        // When the running version is already 1.1 there is no offer, and the status is 1.
        QTest::addRow("nothing for 1.1")
            << "signed" << QStringList{"--public-key", key, "--running-version", "1.1"} << 1
            << QStringList{"offer: none"};
        QTest::addRow("an installer of another MD5")
            << "wrong md5" << QStringList{"--public-key", key} << 3
            << QStringList{"installer: its MD5 is not the feed's"};
        // No address at all is a usage error, status 64, and no output line is required.
        QTest::addRow("no feed address") << "none" << QStringList() << 64 << QStringList();
    }

    void checksAFeedForTheMaker()
    {
        QFETCH(QString, feedKind);
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        LocalHttpServer server;
        QVERIFY(server.listen());
        // 4096 bytes, the length the "unsigned, no key" row expects the tool to print.
        const QByteArray installer(4096, 'i');
        LocalHttpServer::Response response;
        response.body = installer;
        server.serve(QStringLiteral("/setup.exe"), response);
        response.body = "<p>Faster clock.</p>";
        response.contentType = "text/html";
        server.serve(QStringLiteral("/notes.html"), response);
        // The notes link carries the SHA-256 of the page body, which the tool with a key reports
        // as "digest holds".
        const QByteArray notes =
            "<sparkle:releaseNotesLink tavimo:sha256=\"" + sha256Hex(response.body) + "\">" +
            server.url(QStringLiteral("/notes.html")).toEncoded() + "</sparkle:releaseNotesLink>";
        // The "wrong md5" row puts the MD5 of other bytes in the feed, so the fetched installer
        // does not match it.
        const QByteArray md5 =
            (feedKind == QLatin1String("wrong md5") ? md5Of("x") : md5Of(installer)).toLatin1();
        const QByteArray signature =
            " sparkle:edSignature=\"" + makerKey().sign(installer).toBase64() + '"';
        QByteArray feed = Appcast::feed(Appcast::item(
            "1.1", notes,
            Appcast::enclosure("1.1", server.url(QStringLiteral("/setup.exe")).toEncoded(),
                               installer.size(), md5, signature)));
        // Declares the tavimo namespace on the root element, so the tavimo:sha256 attribute of the
        // notes link belongs to a declared namespace.
        feed.replace("<rss ", "<rss xmlns:tavimo=\"urn:tavimo:appcast\" ");
        // Every kind but "unsigned" is signed, "none" included, though that row never passes the
        // address.
        if (feedKind != QLatin1String("unsigned"))
            feed = signedFeed(feed, aMinuteAgo(),
                              feedKind == QLatin1String("other") ? otherKey() : makerKey());
        response.body = feed;
        response.contentType = "application/rss+xml";
        server.serve(QStringLiteral("/appcast.xml"), response);

        QStringList arguments{QStringLiteral("check")};
        if (feedKind != QLatin1String("none"))
            arguments << server.url(QStringLiteral("/appcast.xml")).toString();
        QProcess tool;
        tool.start(kHelper, arguments + options);
        QVERIFY(tool.waitForStarted());
        // qWaitFor spins the event loop, which the in-process server needs in order to answer the
        // tool. A blocking waitForFinished would starve it.
        QVERIFY(QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 60000));
        const QString output = QString::fromUtf8(tool.readAllStandardOutput());
        // The tool's output becomes the failure message, so a wrong status shows what the tool
        // printed.
        QVERIFY2(tool.exitStatus() == QProcess::NormalExit, qPrintable(output));
        QCOMPARE(tool.exitCode(), status);
        for (const QString &line : lines)
            QVERIFY2(output.contains(line + QLatin1Char('\n')), qPrintable(output));
        // The installer it fetched is gone again.
        QCOMPARE(QDir(temporary_->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestUpdateHelper)
#include "tst_updatehelper.moc"
