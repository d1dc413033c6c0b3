// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// With a signing key built in, the feed and the release notes are read only
// when the maker vouches for them: a signed feed that is newer than the one
// read before, or is that very feed, and not signed more than a day ahead of
// the user's clock; and notes whose bytes match the digest the feed gives.
#include "tests/support/Appcast.h"
#include "tests/support/FakeAppInfo.h"
#include "tests/support/FakeWallClock.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/SignedFeed.h"
#include "tests/support/UpdateWindows.h"
#include "updater/FeedSignature.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateSigningKey.h"
#include "updater/protocol/HelperProgram.h"
#include "updater/ui/ReleaseNotesView.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

namespace {

using Appcast::feed;
using Appcast::item;

// Fixed pairs, so that the table's feeds are the same on every run.
const SigningKeyPair &makerKey()
{
    static const SigningKeyPair pair(QByteArray(crypto_sign_SEEDBYTES, 'm'));
    return pair;
}
const SigningKeyPair &otherKey()
{
    static const SigningKeyPair pair(QByteArray(crypto_sign_SEEDBYTES, 'o'));
    return pair;
}

QByteArray signedFeed(const QByteArray &body, qint64 time)
{
    return signedFeed(body, time, makerKey());
}

// Some time in 2026, in seconds since 1970, and a week later.
constexpr qint64 kSigned = 1780000000;
constexpr qint64 kNow = kSigned + 7 * 24 * 3600;

const QByteArray kFeed = feed(item("1.1"));
const QString kNotFound = QStringLiteral("Failed to find an update.");

enum class Key { None, Maker, Unusable };

// The update helper with the test's key: the key that judges the release
// notes is the helper's, which fetches and checks them
// (signed_update_helper, tavimo-update with the key it is given in
// TAVIMO_TEST_UPDATE_KEY).
class HelperWithKey : public HelperProgram
{
public:
    explicit HelperWithKey(const QByteArray &base64) { qputenv("TAVIMO_TEST_UPDATE_KEY", base64); }
    ~HelperWithKey() override { qunsetenv("TAVIMO_TEST_UPDATE_KEY"); }
    QString path() const override { return QStringLiteral(TAVIMO_SIGNED_UPDATE_HELPER); }
};

// The byte at `index` of `text` changed into another base64 character.
QByteArray changedAt(QByteArray text, qsizetype index)
{
    text[index] = text.at(index) == 'A' ? 'B' : 'A';
    return text;
}

} // namespace

class TestSignedFeed : public QObject
{
    Q_OBJECT

private:
    RecordingMessageBox messages_;
    Seam<MessageBox>::Override messageSeam_{messages_};
    FakeAppInfo app_{QStringLiteral("1.0")};
    Seam<AppInfo>::Override appSeam_{app_};
    UpdateSigningKey noKey_{QByteArray()};
    UpdateSigningKey makerKey_{makerKey().publicKey.toBase64()};
    // Given, but not a point of the curve: every feed is refused.
    UpdateSigningKey unusableKey_{QByteArray(32, '\xff').toBase64()};

    // The key's base64, as the build is given it.
    static QByteArray keyText(Key which)
    {
        switch (which) {
        case Key::Maker:
            return makerKey().publicKey.toBase64();
        case Key::Unusable:
            return QByteArray(32, '\xff').toBase64();
        case Key::None:
            break;
        }
        return {};
    }

    UpdateSigningKey &key(Key which)
    {
        switch (which) {
        case Key::Maker:
            return makerKey_;
        case Key::Unusable:
            return unusableKey_;
        case Key::None:
            break;
        }
        return noKey_;
    }

private slots:
    void init()
    {
        UpdaterEngine::checker().reset();
        UpdaterEngine::setLastUpdateVersion(QString());
        UpdaterEngine::SavePrefValue(QStringLiteral("FeedSigningTime"), QString());
        UpdaterEngine::SavePrefValue(QStringLiteral("FeedSignature"), QString());
        messages_.messages.clear();
    }
    void cleanup() { deleteUpdateWindows(); }

    // Each feed is offered (the window shows 1.1) or refused as a feed that
    // cannot be read, before any item is looked at.
    void readsOnlyFeedsTheKeyVouchesFor_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<qint64>("storedAfter");

        const QByteArray good = signedFeed(kFeed, kSigned);
        const qsizetype signatureAt = good.indexOf(" ed25519=") + 9;
        QTest::newRow("no key, unsigned: read as ever")
            << Key::None << true << 0LL << kFeed << true << 0LL;
        QTest::newRow("no key, signed: the comment is passed over")
            << Key::None << true << 0LL << good << true << 0LL;
        QTest::newRow("no key stores no time, even over a newer one")
            << Key::None << true << kSigned + 100 << good << true << kSigned + 100;
        QTest::newRow("signed") << Key::Maker << true << 0LL << good << true << kSigned;
        QTest::newRow("signed, silent check")
            << Key::Maker << false << 0LL << good << true << kSigned;
        QTest::newRow("signed, same time as the newest read")
            << Key::Maker << true << kSigned << good << true << kSigned;
        QTest::newRow("signed later than the newest read")
            << Key::Maker << true << kSigned - 1 << good << true << kSigned;
        QTest::newRow("signed without the last line feed")
            << Key::Maker << true << 0LL << good.chopped(1) << true << kSigned;
        QTest::newRow("unsigned") << Key::Maker << true << 0LL << kFeed << false << 0LL;
        QTest::newRow("unsigned, silent check")
            << Key::Maker << false << 0LL << kFeed << false << 0LL;
        QTest::newRow("replayed: older than the newest read")
            << Key::Maker << true << kSigned + 1 << good << false << kSigned + 1;
        QTest::newRow("replayed, silent check")
            << Key::Maker << false << kSigned + 1 << good << false << kSigned + 1;
        QTest::newRow("signed by another key")
            << Key::Maker << true << 0LL << signedFeed(kFeed, kSigned, otherKey()) << false << 0LL;
        QTest::newRow("signature altered: first byte")
            << Key::Maker << true << 0LL << changedAt(good, signatureAt) << false << 0LL;
        QTest::newRow("signature altered: a middle byte")
            << Key::Maker << true << 0LL << changedAt(good, signatureAt + 40) << false << 0LL;
        QByteArray otherItem = good;
        otherItem.replace("install-1.1.exe", "install-1.0.exe");
        QTest::newRow("altered in an item")
            << Key::Maker << true << 0LL << otherItem << false << 0LL;
        QByteArray otherTime = good;
        otherTime.replace("time=" + QByteArray::number(kSigned),
                          "time=" + QByteArray::number(kSigned + 1));
        QTest::newRow("altered in the trailing comment: the time")
            << Key::Maker << true << 0LL << otherTime << false << 0LL;
        QByteArray otherName = good;
        otherName.replace("tavimo-feed-signature", "tavimo-feed-signaturf");
        QTest::newRow("altered in the trailing comment: its name")
            << Key::Maker << true << 0LL << otherName << false << 0LL;
        QByteArray spaced = good;
        spaced.replace(" -->", "  -->");
        QTest::newRow("altered in the trailing comment: a space")
            << Key::Maker << true << 0LL << spaced << false << 0LL;
        QTest::newRow("something after the comment")
            << Key::Maker << true << 0LL << good + "<!-- more -->\n"
            << false << 0LL;
        QTest::newRow("a second line feed after the comment")
            << Key::Maker << true << 0LL << good + "\n"
            << false << 0LL;
        QByteArray leadingZero =
            kFeed + "<!-- tavimo-feed-signature time=0" + QByteArray::number(kSigned);
        leadingZero += " ed25519=" + makerKey().sign(leadingZero).toBase64() + " -->\n";
        QTest::newRow("time with a leading zero")
            << Key::Maker << true << 0LL << leadingZero << false << 0LL;
        QTest::newRow("signed, then the feed grew before the comment")
            << Key::Maker << true << 0LL
            << QByteArray(good).insert(good.indexOf("<!-- tavimo"), "<!-- x -->") << false << 0LL;
        QTest::newRow("a key that cannot be used")
            << Key::Unusable << true << 0LL << good << false << 0LL;
    }
    void readsOnlyFeedsTheKeyVouchesFor()
    {
        QFETCH(Key, key);
        QFETCH(bool, manual);
        QFETCH(qint64, stored);
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        Seam<UpdateSigningKey>::Override keySeam(this->key(key));
        if (stored > 0)
            UpdaterEngine::setFeedSigning(stored, QString());
        UpdaterEngine::checker().setManually(manual);

        UpdaterEngine::GotXML(body);

        const UpdateWindow *window = shownUpdateWindow();
        QCOMPARE(window != nullptr, offered);
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), offered ? QStringLiteral("1.1") : QString());
        QCOMPARE(messages_.messages, offered || !manual ? QStringList() : QStringList{kNotFound});
        QTEST(UpdaterEngine::FeedSigningTime(), "storedAfter");
    }

    // A refused feed says "Failed to find an update." even when an earlier
    // feed of the same run listed the running version: a replayed or
    // altered feed must not report that there is nothing newer.
    void refusedFeedNeverSaysCurrent()
    {
        Seam<UpdateSigningKey>::Override keySeam(makerKey_);
        FakeAppInfo running(QStringLiteral("1.1"));
        Seam<AppInfo>::Override appSeam(running);
        UpdaterEngine::checker().setManually(true);
        UpdaterEngine::GotXML(signedFeed(kFeed, kSigned));
        QCOMPARE(messages_.messages, QStringList{"You have the current version."});
        messages_.messages.clear();
        UpdaterEngine::GotXML(signedFeed(kFeed, kSigned - 1));
        QCOMPARE(messages_.messages, QStringList{kNotFound});
        messages_.messages.clear();
        UpdaterEngine::GotXML(kFeed);
        QCOMPARE(messages_.messages, QStringList{kNotFound});
    }

    // A feed signed within a day ahead of the user's clock is read (the
    // user's clock may be the one behind). Read again after the maker's next
    // feed, it is older than the one stored and refused: it shuts out the
    // maker's feeds for at most a day.
    void futureFeedCannotBeReplayed()
    {
        Seam<UpdateSigningKey>::Override keySeam(makerKey_);
        FakeWallClock clock(kSigned);
        Seam<WallClock>::Override clockSeam(clock);
        UpdaterEngine::checker().setManually(true);
        const QByteArray ahead =
            signedFeed(kFeed, kSigned + UpdaterEngine::kFeedSigningTimeTolerance - 60);
        const auto offered = [this](const QByteArray &body) {
            deleteUpdateWindows();
            UpdaterEngine::setLastUpdateVersion(QString());
            messages_.messages.clear();
            UpdaterEngine::GotXML(body);
            return shownUpdateWindow() != nullptr;
        };

        QVERIFY(offered(ahead));
        QCOMPARE(UpdaterEngine::FeedSigningTime(),
                 kSigned + UpdaterEngine::kFeedSigningTimeTolerance - 60);
        // Until its time comes, the maker's feeds are older than it.
        QVERIFY(!offered(signedFeed(kFeed, kSigned + 60)));
        // A day later, the maker's feed of that day is read...
        clock.seconds += UpdaterEngine::kFeedSigningTimeTolerance;
        const QByteArray next = signedFeed(kFeed, clock.seconds);
        QVERIFY(offered(next));
        QCOMPARE(UpdaterEngine::FeedSigningTime(), clock.seconds);
        // ...and the feed from the future, served again, is not.
        QVERIFY(!offered(ahead));
        QCOMPARE(messages_.messages, QStringList{kNotFound});
        QCOMPARE(UpdaterEngine::FeedSigningTime(), clock.seconds);
        QCOMPARE(UpdaterEngine::FeedSigningSignature(),
                 QString::fromLatin1(FeedSignature::find(next)->text()));
        // The maker's feed itself is read at every launch.
        QVERIFY(offered(next));
    }

    // Signing times around the user's clock and around the stored time: each
    // feed is read or refused, and the stored pair is as the table says.
    void signingTimes_data()
    {
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<QByteArray>("storedFeed"); // whose signature is stored
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<qint64>("storedAfter");
        QTest::addColumn<QByteArray>("storedFeedAfter");

        // The user's clock shows kNow; the feed read before was signed at kSigned.
        const qint64 tolerance = UpdaterEngine::kFeedSigningTimeTolerance;
        const QByteArray before = signedFeed(kFeed, kSigned);
        const QByteArray sameSecond = signedFeed(feed(item("1.2")), kSigned);
        const QByteArray older = signedFeed(kFeed, kSigned - 1);
        const QByteArray newer = signedFeed(kFeed, kSigned + 1);
        const QByteArray now = signedFeed(kFeed, kNow);
        const QByteArray withinTolerance = signedFeed(kFeed, kNow + tolerance);
        const QByteArray beyondTolerance = signedFeed(kFeed, kNow + tolerance + 1);
        const QByteArray farAhead = signedFeed(kFeed, kNow + 10 * 365 * tolerance);

        QTest::newRow("older") << kSigned << before << older << false << kSigned << before;
        QTest::newRow("same second, same feed")
            << kSigned << before << before << true << kSigned << before;
        QTest::newRow("same second, another feed")
            << kSigned << before << sameSecond << false << kSigned << before;
        QTest::newRow("same second, none stored beside it")
            << kSigned << QByteArray() << sameSecond << true << kSigned << sameSecond;
        QTest::newRow("newer") << kSigned << before << newer << true << kSigned + 1 << newer;
        QTest::newRow("now") << kSigned << before << now << true << kNow << now;
        QTest::newRow("ahead of the clock, within the tolerance")
            << kSigned << before << withinTolerance << true << kNow + tolerance << withinTolerance;
        QTest::newRow("ahead of the clock, beyond the tolerance")
            << kSigned << before << beyondTolerance << false << kSigned << before;
        QTest::newRow("years ahead") << kSigned << before << farAhead << false << kSigned << before;
        QTest::newRow("years ahead, nothing stored")
            << 0LL << QByteArray() << farAhead << false << 0LL << QByteArray();
        QTest::newRow("within the tolerance, nothing stored")
            << 0LL << QByteArray() << withinTolerance << true << kNow + tolerance
            << withinTolerance;
        // The stored pair of a feed from the future, the clock still behind it.
        QTest::newRow("stored ahead of the clock: an older feed")
            << kNow + tolerance << withinTolerance << now << false << kNow + tolerance
            << withinTolerance;
        QTest::newRow("stored ahead of the clock: that feed again")
            << kNow + tolerance << withinTolerance << withinTolerance << true << kNow + tolerance
            << withinTolerance;
    }
    void signingTimes()
    {
        QFETCH(qint64, stored);
        QFETCH(QByteArray, storedFeed);
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(QByteArray, storedFeedAfter);
        Seam<UpdateSigningKey>::Override keySeam(makerKey_);
        FakeWallClock clock(kNow);
        Seam<WallClock>::Override clockSeam(clock);
        const auto signatureOf = [](const QByteArray &signedBody) {
            return signedBody.isEmpty()
                       ? QString()
                       : QString::fromLatin1(FeedSignature::find(signedBody)->text());
        };
        if (stored > 0)
            UpdaterEngine::setFeedSigning(stored, signatureOf(storedFeed));
        UpdaterEngine::checker().setManually(true);

        UpdaterEngine::GotXML(body);

        QCOMPARE(shownUpdateWindow() != nullptr, offered);
        QCOMPARE(messages_.messages, offered ? QStringList() : QStringList{kNotFound});
        QTEST(UpdaterEngine::FeedSigningTime(), "storedAfter");
        QCOMPARE(UpdaterEngine::FeedSigningSignature(), signatureOf(storedFeedAfter));
    }

    // The stored time never moves back, whoever writes it: the pair stored
    // with a newer time stays.
    void storedTimeNeverMovesBack()
    {
        UpdaterEngine::setFeedSigning(kSigned, QStringLiteral("b"));
        UpdaterEngine::setFeedSigning(kSigned - 1, QStringLiteral("a"));
        QCOMPARE(UpdaterEngine::FeedSigningTime(), kSigned);
        QCOMPARE(UpdaterEngine::FeedSigningSignature(), QStringLiteral("b"));
        UpdaterEngine::setFeedSigning(kSigned + 1, QStringLiteral("c"));
        QCOMPARE(UpdaterEngine::FeedSigningTime(), kSigned + 1);
        QCOMPARE(UpdaterEngine::FeedSigningSignature(), QStringLiteral("c"));
    }

    // The stored time is decimal seconds, the form any later version reads;
    // text that is not a number reads as none.
    void storedTimeIsPlainDecimal()
    {
        UpdaterEngine::setFeedSigning(kSigned, QString());
        QCOMPARE(UpdaterEngine::LoadPrefValue(QStringLiteral("FeedSigningTime")),
                 QString::number(kSigned));
        UpdaterEngine::SavePrefValue(QStringLiteral("FeedSigningTime"), QStringLiteral("soon"));
        QCOMPARE(UpdaterEngine::FeedSigningTime(), 0);
        UpdaterEngine::SavePrefValue(QStringLiteral("FeedSigningTime"), QStringLiteral("-5"));
        QCOMPARE(UpdaterEngine::FeedSigningTime(), 0);
    }

    // The signature is found only in its exact form at the very end.
    void findsTheSignatureOnlyInItsForm_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::addColumn<qint64>("time");
        const QByteArray good = signedFeed(kFeed, kSigned);
        const QByteArray signature = makerKey().sign("x").toBase64();
        QTest::newRow("as signed") << good << true << kSigned;
        QTest::newRow("empty") << QByteArray() << false << 0LL;
        QTest::newRow("only the comment")
            << QByteArray("<!-- tavimo-feed-signature time=1 ed25519=" + signature + " -->") << true
            << 1LL;
        QTest::newRow("no time") << QByteArray("<!-- tavimo-feed-signature time= ed25519=" +
                                               signature + " -->")
                                 << false << 0LL;
        QTest::newRow("time too long")
            << QByteArray("<!-- tavimo-feed-signature time=1234567890123 ed25519=" + signature +
                          " -->")
            << false << 0LL;
        QTest::newRow("signature too short")
            << QByteArray("<!-- tavimo-feed-signature time=1 ed25519=" + signature.mid(4) + " -->")
            << false << 0LL;
        QTest::newRow("signature without padding")
            << QByteArray("<!-- tavimo-feed-signature time=1 ed25519=" + signature.chopped(2) +
                          "AA -->")
            << false << 0LL;
        QTest::newRow("carriage return")
            << QByteArray(good).insert(good.size() - 1, '\r') << false << 0LL;
    }
    void findsTheSignatureOnlyInItsForm()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        const std::optional<FeedSignature> signature = FeedSignature::find(body);
        QCOMPARE(signature.has_value(), found);
        if (found) {
            QTEST(signature->time(), "time");
            QCOMPARE(body.at(signature->signedLength()), ' ');
        }
    }

    // A page is shown only when its bytes match the digest the feed gave,
    // where a key is built in; otherwise one line says so.
    void showsOnlyVerifiedNotes_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("digest");
        QTest::addColumn<bool>("shown");
        const QByteArray page = "<h1>Tavimo 1.1</h1><p>Faster clock.</p>";
        const QString right =
            QString::fromLatin1(QCryptographicHash::hash(page, QCryptographicHash::Sha256).toHex());
        const QString wrong =
            (right.at(0) == u'0' ? QStringLiteral("1") : QStringLiteral("0")) + right.mid(1);
        QTest::newRow("key, right digest") << Key::Maker << right << true;
        QTest::newRow("key, wrong digest") << Key::Maker << wrong << false;
        QTest::newRow("key, no digest") << Key::Maker << QString() << false;
        QTest::newRow("key, digest in capitals") << Key::Maker << right.toUpper() << false;
        QTest::newRow("key, digest of an empty page")
            << Key::Maker
            << QString::fromLatin1(QCryptographicHash::hash({}, QCryptographicHash::Sha256).toHex())
            << false;
        QTest::newRow("no key, right digest") << Key::None << right << true;
        QTest::newRow("no key, wrong digest") << Key::None << wrong << true;
        QTest::newRow("no key, no digest") << Key::None << QString() << true;
    }
    void showsOnlyVerifiedNotes()
    {
        QFETCH(Key, key);
        QFETCH(QString, digest);
        QFETCH(bool, shown);
        Seam<UpdateSigningKey>::Override keySeam(this->key(key));
        HelperWithKey helper(keyText(key));
        Seam<HelperProgram>::Override helperSeam(helper);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response page;
        page.contentType = "text/html; charset=utf-8";
        page.body = "<h1>Tavimo 1.1</h1><p>Faster clock.</p>";
        server.serve(QStringLiteral("/notes.html"), page);

        ReleaseNotesView view;
        QSignalSpy shownSignal(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(server.url(QStringLiteral("/notes.html")).toString(), digest);
        QVERIFY(shownSignal.wait(20000));
        if (shown) {
            QVERIFY(view.toPlainText().contains(QStringLiteral("Faster clock.")));
        } else {
            QCOMPARE(view.toPlainText(), ReleaseNotesView::kNotesNotVerified.text());
            QCOMPARE(view.document()->blockCount(), 1);
        }
    }

    // A page longer than the bound is cut off as it arrives, and a cut page
    // is never shown where a key is built in, even when the digest is that of
    // the very bytes that arrived (the bound's worth, or the one byte more
    // that shows it was passed). A page exactly at the bound is whole. Without
    // a key a longer page is shown cut off, as ever.
    void cutPageIsNeverShown_data()
    {
        QTest::addColumn<Key>("key");
        QTest::addColumn<qint64>("pageSize");
        QTest::addColumn<qint64>("digestOf"); // the page's first bytes the digest is of
        QTest::addColumn<bool>("shown");
        constexpr qint64 bound = ReleaseNotesView::kMaximumPageSize;
        QTest::newRow("key, digest of the bytes received")
            << Key::Maker << bound + 1000 << bound + 1 << false;
        QTest::newRow("key, digest of the bound's worth")
            << Key::Maker << bound + 1000 << bound << false;
        QTest::newRow("key, digest of the whole page")
            << Key::Maker << bound + 1000 << bound + 1000 << false;
        QTest::newRow("key, one byte past the bound, its digest")
            << Key::Maker << bound + 1 << bound + 1 << false;
        QTest::newRow("key, exactly the bound") << Key::Maker << bound << bound << true;
        QTest::newRow("no key, shown cut off") << Key::None << bound + 1000 << bound + 1 << true;
    }
    void cutPageIsNeverShown()
    {
        QFETCH(Key, key);
        QFETCH(qint64, pageSize);
        QFETCH(qint64, digestOf);
        QFETCH(bool, shown);
        Seam<UpdateSigningKey>::Override keySeam(this->key(key));
        HelperWithKey helper(keyText(key));
        Seam<HelperProgram>::Override helperSeam(helper);
        QByteArray body = "<p>Faster clock.</p><p>";
        body += QByteArray(pageSize - body.size(), 'x');
        QVERIFY(body.size() == pageSize);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response page;
        page.contentType = "text/html; charset=utf-8";
        page.body = body;
        server.serve(QStringLiteral("/notes.html"), page);
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(body.left(digestOf), QCryptographicHash::Sha256).toHex());

        ReleaseNotesView view;
        QSignalSpy shownSignal(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(server.url(QStringLiteral("/notes.html")).toString(), digest);
        QVERIFY(shownSignal.wait(20000));
        if (shown) {
            QVERIFY(view.toPlainText().startsWith(QStringLiteral("Faster clock.")));
        } else {
            QCOMPARE(view.toPlainText(), ReleaseNotesView::kNotesNotVerified.text());
            QCOMPARE(view.document()->blockCount(), 1);
        }
    }

    // The digest travels from the signed feed's link (tavimo:sha256, by its
    // namespace) to the window's view.
    void digestComesFromTheFeed_data()
    {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<bool>("shown");
        QTest::addRow("tavimo:sha256") << QByteArray("tavimo:sha256") << true;
        QTest::addRow("another prefix for the namespace") << QByteArray("t:sha256") << true;
        QTest::addRow("sha256 without the namespace") << QByteArray("sha256") << false;
    }
    void digestComesFromTheFeed()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(bool, shown);
        Seam<UpdateSigningKey>::Override keySeam(makerKey_);
        HelperWithKey helper(keyText(Key::Maker));
        Seam<HelperProgram>::Override helperSeam(helper);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response page;
        page.contentType = "text/html; charset=utf-8";
        page.body = "<p>Faster clock.</p>";
        server.serve(QStringLiteral("/notes.html"), page);
        const QByteArray digest =
            QCryptographicHash::hash(page.body, QCryptographicHash::Sha256).toHex();
        const QByteArray link = "<sparkle:releaseNotesLink " + attribute + "=\"" + digest + "\">" +
                                server.url(QStringLiteral("/notes.html")).toEncoded() +
                                "</sparkle:releaseNotesLink>";
        QByteArray body = feed(item("1.1", link));
        body.replace("<rss ",
                     "<rss xmlns:tavimo=\"urn:tavimo:appcast\" xmlns:t=\"urn:tavimo:appcast\" ");
        UpdaterEngine::GotXML(signedFeed(body, kSigned));
        UpdateWindow *window = shownUpdateWindow();
        QVERIFY(window);
        QSignalSpy shownSignal(window->web, &ReleaseNotesView::pageShown);
        QVERIFY(shownSignal.wait(20000));
        QCOMPARE(window->web->toPlainText().contains(QStringLiteral("Faster clock.")), shown);
    }
};

QTEST_MAIN(TestSignedFeed)
#include "tst_signedfeed.moc"
