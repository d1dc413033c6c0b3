// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The feed read into values and the checker's choice, without any window:
// this test runs on a core application, with no widget to show anything.
#include "tests/support/Appcast.h"
#include "tests/support/FakeAppInfo.h"
#include "updater/ParseAppcast.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateSigningKey.h"

#include <QCoreApplication>
#include <QTest>

namespace {

using Appcast::enclosure;
using Appcast::feed;
using Appcast::item;

// One line per item, so that a table can say what the parser gave.
QStringList describe(const std::optional<QList<AppcastItem>> &items)
{
    // A null optional means the parser rejected the whole body. It becomes the single line
    // "unreadable", unlike a readable feed with no items, which gives an empty list.
    if (!items)
        return {QStringLiteral("unreadable")};
    QStringList lines;
    for (const AppcastItem &value : *items) {
        QStringList notes;
        for (const AppcastItem::NotesLink &link : value.notes)
            notes << link.language + QLatin1Char('=') + link.address + QLatin1Char('#') +
                         link.sha256;
        // The fields are joined with '|' in a fixed order: version, url, length, checksum,
        // signature, notes. An empty field still keeps its separator, so "||0|||" is an item whose
        // only value is the length 0.
        lines << QStringList{value.version,  value.url,       QString::number(value.length),
                             value.checksum, value.signature, notes.join(QLatin1Char(','))}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

// Attributes are appended straight after the element name, so each attribute string must begin
// with a space.
QByteArray notesLink(const QByteArray &attributes, const QByteArray &text)
{
    return "<sparkle:releaseNotesLink" + attributes + '>' + text + "</sparkle:releaseNotesLink>";
}

} // namespace

class TestUpdateChecker : public QObject
{
    Q_OBJECT

private:
    // A build without a signing key, whatever this one was built with.
    UpdateSigningKey noKey_{QByteArray()};
    // Members are built in declaration order and destroyed in reverse, so noKey_ exists before
    // this override takes it and outlives it.
    Seam<UpdateSigningKey>::Override keySeam_{noKey_};

private slots:
    void readsItemsAsValues_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("items");

        // Opens with a space so it can prefix the namespaced sha256 attribute of the second notes
        // link.
        const QByteArray tavimo = " xmlns:tavimo=\"urn:tavimo:appcast\"";
        // The French link has no hash and gives "fr=…#". The second link has no language and gives
        // "=…notes.html#ab12". The links are comma-joined in document order.
        QTest::newRow("what an item carries")
            << feed(item("1.1",
                         notesLink(" xml:lang=\"fr\"", "http://127.0.0.1:1/fr.html") +
                             notesLink(tavimo + " tavimo:sha256=\"ab12\"",
                                       "http://127.0.0.1:1/notes.html"),
                         enclosure("1.1", "http://127.0.0.1:1/i.exe", 4321, "0123",
                                   " sparkle:edSignature=\"c2lnbg==\"")))
            << QStringList{"1.1|http://127.0.0.1:1/i.exe|4321|0123|c2lnbg==|"
                           "fr=http://127.0.0.1:1/fr.html#,=http://127.0.0.1:1/notes.html#ab12"};
        // Items with only a title, only a pubDate, or no enclosure are dropped. 1.3 still comes
        // before 1.2, so the parser keeps document order and does not sort by version.
        QTest::newRow("in document order, incomplete items left out")
            << feed(item("1.3") + "<item><title>t</title>" + enclosure("1.4") + "</item>" +
                    "<item><pubDate>d</pubDate>" + enclosure("1.5") + "</item>" +
                    "<item><title>t</title><pubDate>d</pubDate></item>" + item("1.2"))
            << QStringList{"1.3|http://127.0.0.1:1/install-1.3.exe|1000|" +
                               QString::fromLatin1(Appcast::kSomeMd5) + "||",
                           "1.2|http://127.0.0.1:1/install-1.2.exe|1000|" +
                               QString::fromLatin1(Appcast::kSomeMd5) + "||"};
        // Present but empty elements still make a complete item: version and url read as empty,
        // and length reads as 0.
        QTest::newRow("missing attributes read as empty and 0")
            << feed("<item><title/><pubDate/><enclosure/></item>") << QStringList{"||0|||"};
        // The item keeps one notes entry, "=#", with no language, address or hash.
        QTest::newRow("an address in CDATA is no address")
            << feed(item("1.1", notesLink("", "<![CDATA[http://127.0.0.1:1/c.html]]>"),
                         "<enclosure sparkle:version=\"1.1\"/>"))
            << QStringList{"1.1||0|||=#"};
        // A root other than rss is readable but yields no items, not "unreadable".
        QTest::newRow("root other than rss: no items")
            << QByteArray("<feed xmlns:sparkle=\"urn:s\"><channel>" + item("1.1") +
                          "</channel></feed>")
            << QStringList();
        QTest::newRow("not well-formed")
            << QByteArray("<rss><channel>") << QStringList{"unreadable"};
        // Markup that is not well-formed after a complete item still rejects the whole body.
        QTest::newRow("an item, then markup that is not well-formed")
            << feed(item("1.1")) + "<x" << QStringList{"unreadable"};
        QTest::newRow("empty body") << QByteArray() << QStringList{"unreadable"};
    }
    void readsItemsAsValues()
    {
        QFETCH(QByteArray, body);
        // The parser's result is flattened by describe and compared with the "items" column, so a
        // null result and an empty list give different expectations.
        QTEST(describe(UpdaterEngine::parseAppcast(body)), "items");
    }

    // The checker's choice and what it reports, as a table: the feed read
    // before (if any), the feed, and what came of it.
    void decides_data()
    {
        // running is the version FakeAppInfo reports, and stored is the last offered version set
        // before the check. before is a feed read first (null for none). outcome indexes found,
        // none or failed. offered is the offer's version, empty when none.
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("storedAfter");

        // A null array makes decides() skip the earlier GotXML; feed(QByteArray()) is not null.
        const QByteArray none;
        const QByteArray newestFirst = feed(item("1.2") + item("1.1"));
        QTest::newRow("newest first") << "1.0"
                                      << "" << none << newestFirst << "found"
                                      << "1.2" << false << "1.2";
        // Running 1.0 with 1.1 listed first: 1.1 is chosen, the first newer item in document
        // order, not the highest.
        QTest::newRow("oldest first: the first newer")
            << "1.0"
            << "" << none << feed(item("1.1") + item("1.2")) << "found"
            << "1.1" << false << "1.1";
        // Stored 1.1 rules out 1.1 and 1.0.5. 1.3 is newer than both running and stored, so it is
        // offered and stored.
        QTest::newRow("newer than the offered one too")
            << "1.0"
            << "1.1" << none << feed(item("1.1") + item("1.0.5") + item("1.3")) << "found"
            << "1.3" << false << "1.3";
        // The newest item equals the stored version, so nothing is offered and the stored value
        // stays 1.2.
        QTest::newRow("already offered") << "1.0"
                                         << "1.2" << none << newestFirst << "none"
                                         << "" << false << "1.2";
        QTest::newRow("running version listed") << "1.2"
                                                << "" << none << newestFirst << "none"
                                                << "" << true << "";
        // 1.0 is in the feed, yet the table expects listed false once a newer item is found.
        QTest::newRow("running version listed after the newer one")
            << "1.0"
            << "" << none << feed(item("1.1") + item("1.0")) << "found"
            << "1.1" << false << "1.1";
        // The longer version counts as newer, so the trailing ".0" is not ignored.
        QTest::newRow("1.2.0 is newer than 1.2") << "1.2"
                                                 << "" << none << feed(item("1.2.0")) << "found"
                                                 << "1.2.0" << false << "1.2.0";
        QTest::newRow("only older items") << "1.3"
                                          << "" << none << feed(item("1.2")) << "none"
                                          << "" << false << "";
        // The body is unreadable, so listed comes from the earlier feed, which named the running
        // 1.2.
        QTest::newRow("unreadable: the answer of the feed before")
            << "1.2"
            << "" << feed(item("1.2")) << QByteArray("<rss") << "failed"
            << "" << true << "";
        QTest::newRow("unreadable after a feed without the running version")
            << "1.2"
            << "" << feed(item("1.1")) << QByteArray("<rss") << "failed"
            << "" << false << "";
        // An empty but readable feed reports listed false; the earlier feed's answer is not
        // carried over.
        QTest::newRow("a readable feed answers for itself")
            << "1.2"
            << "" << feed(item("1.2")) << feed(QByteArray()) << "none"
            << "" << false << "";
    }
    void decides()
    {
        QFETCH(QString, running);
        QFETCH(QString, stored);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, body);
        QFETCH(QString, offered);
        QFETCH(bool, listed);

        // The app override is in place before the checker exists and lasts until the test returns.
        FakeAppInfo app(running);
        Seam<AppInfo>::Override appSeam(app);
        UpdateChecker checker;
        checker.setManually(true);
        // The earlier feed is read before the connect, so its checked signal is not recorded. The
        // stored version is set after it, which replaces whatever that read stored.
        if (!before.isNull())
            checker.GotXML(before);
        checker.setLastUpdateVersion(stored);
        QList<UpdateCheckResult> results;
        connect(&checker, &UpdateChecker::checked, this,
                [&results](const UpdateCheckResult &result) { results.append(result); });
        checker.GotXML(body);

        // Each GotXML call is expected to emit checked exactly once.
        QCOMPARE(results.size(), 1);
        const UpdateCheckResult &result = results.first();
        const QStringList outcomes{"found", "none", "failed"};
        // The list maps the outcome's integer value: 0 found, 1 none, 2 failed.
        QTEST(outcomes.value(int(result.outcome)), "outcome");
        QCOMPARE(result.offer.version, offered);
        QCOMPARE(result.currentVersionListed, listed);
        QVERIFY(result.manual);
        // FoundUpdate is expected to be true exactly when some version was offered.
        QCOMPARE(checker.FoundUpdate(), !offered.isEmpty());
        QTEST(checker.LastUpdateVersion(), "storedAfter");
    }

    // The offer carries the chosen item's download and its notes in the
    // language asked for.
    void offerOfTheChosenItem()
    {
        // Built in the order describe reads them: version; notes as language, address, hash; then
        // url, length, checksum and signature.
        AppcastItem value{QStringLiteral("1.1"),
                          {{QStringLiteral("fr"), QStringLiteral("fr.html"), QStringLiteral("f")},
                           {QStringLiteral("de"), QStringLiteral("de.html"), QStringLiteral("d")}},
                          QStringLiteral("i.exe"),
                          77,
                          QStringLiteral("md5"),
                          QStringLiteral("sig")};
        QCOMPARE(UpdateChecker::offerOf(value, QStringLiteral("de")),
                 (UpdateOffer{"1.1", "de.html", "d", "i.exe", 77, "md5", "sig"}));
        // With no link in the asked language "?", the notes address falls back to the first link,
        // fr.html.
        QCOMPARE(UpdateChecker::offerOf(value, QStringLiteral("?")).notes,
                 QStringLiteral("fr.html"));
    }
};

// The test runs on a QCoreApplication, so no widget can be created.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_updatechecker.moc"
