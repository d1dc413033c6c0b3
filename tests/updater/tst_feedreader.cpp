// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "tests/support/Appcast.h"
#include "tests/support/FakeAppInfo.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/StandStillProbe.h"
#include "tests/support/UpdateWindows.h"
#include "updater/ParseAppcast.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateHTTPSocket.h"
#include "updater/ui/ReleaseNotesView.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// The language the release notes are chosen for, as a translation gives it.
class LanguageTranslator : public QTranslator
{
public:
    // Holds the one language this translator answers with; each test installs it only around the
    // call that reads the feed.
    explicit LanguageTranslator(QString language) : language_(std::move(language)) {}
    QString translate(const char *context, const char *, const char *disambiguation,
                      int) const override
    {
        // Answers only the lookup made with context "UpdaterEngine" and disambiguation
        // "kLanguage", which is how the engine learns the wanted release-notes language. Every
        // other lookup gets a null string, so every other text falls back to its source text and
        // the expected English messages stay unchanged.
        if (qstrcmp(context, "UpdaterEngine") == 0 && qstrcmp(disambiguation, "kLanguage") == 0)
            return language_;
        return {};
    }
    // No translation file is ever loaded, and a QTranslator with nothing loaded reports itself
    // empty, so this override makes it count as a translator that has entries.
    bool isEmpty() const override { return false; }

private:
    QString language_;
};

using Appcast::bareFeed;
using Appcast::compactItem;
using Appcast::declaring;
using Appcast::enclosure;
using Appcast::feed;
using Appcast::item;
using Appcast::nestedDeclaring;

// Builds one release-notes link element, adding xml:lang only when a language is given. For
// example, notesLink("de", "u") gives <sparkle:releaseNotesLink
// xml:lang="de">u</sparkle:releaseNotesLink>, while notesLink("", "u") gives the same element with
// no attribute.
QByteArray notesLink(const QByteArray &language, const QByteArray &text)
{
    const QByteArray lang = language.isEmpty() ? QByteArray() : " xml:lang=\"" + language + '"';
    return "<sparkle:releaseNotesLink" + lang + '>' + text + "</sparkle:releaseNotesLink>";
}

// Exact message-box texts the engine shows when a user-asked check ends without an offer; the
// tests compare recorded messages against these strings.
const QString kCurrent = QStringLiteral("You have the current version.");
const QString kNotFound = QStringLiteral("Failed to find an update.");

} // namespace

// Drives UpdaterEngine either by handing it a feed body directly through check() or through a real
// HTTP check. It then inspects three results: the update window shown, the version stored as last
// offered, and the message-box texts recorded.
class TestFeedReader : public QObject
{
    Q_OBJECT

private:
    // Collects the text of every message box the engine raises, in order, instead of showing a
    // dialog.
    RecordingMessageBox messages_;
    // Declared after messages_, so the recorder is built before the override points the MessageBox
    // seam at it, and is destroyed only after the override has been undone.
    Seam<MessageBox>::Override messageSeam_{messages_};

    // Runs one feed walk without a network. It fakes the running version through the AppInfo seam
    // for the length of the call, sets whether the check counts as user-asked, and passes the body
    // straight to GotXML. The seam override ends when check returns, so each call sees only its
    // own running version.
    void check(const QString &running, bool manual, const QByteArray &body)
    {
        FakeAppInfo app(running);
        Seam<AppInfo>::Override appSeam(app);
        UpdaterEngine::checker().setManually(manual);
        UpdaterEngine::GotXML(body);
    }

private slots:
    // Runs before each test function and each data row. It resets the checker's flags, clears the
    // stored last-offered version and empties the recorded messages, so no row inherits state from
    // the one before.
    void init()
    {
        UpdaterEngine::checker().reset();
        UpdaterEngine::setLastUpdateVersion(QString());
        messages_.messages.clear();
    }
    // Deletes every update window after each test, so shownUpdateWindow() starts out null in the
    // next test.
    void cleanup() { deleteUpdateWindows(); }

    // Columns: running version, version stored as last offered, whether the user asked, the feed
    // body, the version expected in the window (empty for no window), and the single message
    // expected (empty for none).
    void choosesAnItem_data()
    {
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("message");

        // Shared by several rows: 1.2 comes before 1.1 in the feed.
        const QByteArray newestFirst = feed(item("1.2") + item("1.1"));
        // The first item newer than the running version wins, not the highest one. With running
        // 1.0 and items 1.1 then 1.2, 1.1 is offered.
        QTest::newRow("oldest first: the first newer item")
            << "1.0"
            << "" << false << feed(item("1.1") + item("1.2")) << "1.1"
            << "";
        QTest::newRow("newest first: the newest") << "1.0"
                                                  << "" << false << newestFirst << "1.2"
                                                  << "";
        // A version equal to the stored one is not offered again on a silent check, and no message
        // is raised.
        QTest::newRow("already offered: silent check shows nothing")
            << "1.0"
            << "1.2" << false << newestFirst << ""
            << "";
        // Both items are newer than 1.0, but neither is newer than the stored 1.1, so nothing is
        // offered.
        QTest::newRow("newer than the running version, not than the offered one")
            << "1.0"
            << "1.1" << false << feed(item("1.1") + item("1.0.5")) << ""
            << "";
        // A version with an extra trailing component compares as newer: 1.2.0 is offered to a
        // running 1.2.
        QTest::newRow("1.2.0 is newer than 1.2") << "1.2"
                                                 << "" << false << feed(item("1.2.0")) << "1.2.0"
                                                 << "";
        // Long date-stamped numbers compare as versions: 201211051041 is newer than the running
        // 201210251627.
        QTest::newRow("date-stamped versions")
            << "201210251627"
            << "" << false << feed(item("201211051041") + item("201210251627")) << "201211051041"
            << "";
        QTest::newRow("date-stamped versions, the stored one newer")
            << "201210251627"
            << "201212010900" << false << feed(item("201211051041")) << ""
            << "";
        // On a user-asked check, a feed that lists the running version answers kCurrent. With only
        // older items the answer is kNotFound, and a silent check stays quiet.
        QTest::newRow("running version listed, user asked")
            << "1.2"
            << "" << true << newestFirst << "" << kCurrent;
        QTest::newRow("only older items, user asked")
            << "1.3"
            << "" << true << feed(item("1.2")) << "" << kNotFound;
        QTest::newRow("only older items, silent") << "1.3"
                                                  << "" << false << feed(item("1.2")) << ""
                                                  << "";
        // An item missing its pubDate, title or enclosure is skipped even when it carries the
        // newest version; the walk goes on to 1.2.
        QTest::newRow("item without pubDate passed over")
            << "1.0"
            << "" << false
            << feed("<item><title>t</title>" + enclosure("1.3") + "</item>" + item("1.2")) << "1.2"
            << "";
        QTest::newRow("item without title passed over")
            << "1.0"
            << "" << false
            << feed("<item><pubDate>d</pubDate>" + enclosure("1.3") + "</item>" + item("1.2"))
            << "1.2"
            << "";
        QTest::newRow("item without enclosure passed over")
            << "1.0"
            << "" << false
            << feed("<item><title>t</title><pubDate>d</pubDate></item>" + item("1.2")) << "1.2"
            << "";
        // The elements only need to be present: an empty title and a pubDate held in CDATA still
        // let the 1.3 item count.
        QTest::newRow("empty title and pubDate still count")
            << "1.0"
            << "" << false
            << feed("<item><title/><pubDate><![CDATA[d]]></pubDate>" + enclosure("1.3") + "</item>")
            << "1.3"
            << "";
        // An enclosure without a version attribute yields no candidate, so a user-asked check
        // answers kNotFound.
        QTest::newRow("enclosure without version, user asked")
            << "1.0"
            << "" << true
            << feed("<item><title>t</title><pubDate>d</pubDate><enclosure urlWin32=\"u\"/></item>")
            << "" << kNotFound;
        // The same namespace bound to the prefix s is not enough: the version attribute is only
        // recognised when written with the sparkle prefix.
        QTest::newRow("version attribute under another prefix is not read")
            << "1.0"
            << "" << true
            << QByteArray("<rss xmlns:s=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                          "<channel><item><title>t</title><pubDate>d</pubDate>"
                          "<enclosure s:version=\"1.5\"/></item></channel></rss>")
            << "" << kNotFound;
        // Unlike the version attribute, elements are matched by local name, so rss, channel, item
        // and enclosure under the prefix r still count.
        QTest::newRow("elements by local name, any prefix")
            << "1.0"
            << "" << false
            << QByteArray("<r:rss xmlns:r=\"urn:feed\" "
                          "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                          "<r:channel><r:item><r:title>t</r:title><r:pubDate>d</r:pubDate>"
                          "<r:enclosure sparkle:version=\"1.4\"/></r:item></r:channel></r:rss>")
            << "1.4"
            << "";
        // A root element other than rss is refused even when it holds a valid item.
        QTest::newRow("root other than rss, user asked")
            << "1.0"
            << "" << true
            << QByteArray("<feed xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/"
                          "sparkle\"><channel>" +
                          item("1.2") + "</channel></feed>")
            << "" << kNotFound;
        // Bodies that are not well-formed, are empty or are not a feed at all give kNotFound on a
        // user-asked check.
        QTest::newRow("not well-formed, user asked")
            << "1.0"
            << "" << true << QByteArray("<rss><channel>") << "" << kNotFound;
        QTest::newRow("empty body, user asked") << "1.0"
                                                << "" << true << QByteArray() << "" << kNotFound;
        QTest::newRow("HTML error page, user asked")
            << "1.0"
            << "" << true << QByteArray("<html><body><h1>404 Not Found</h1></body></html>") << ""
            << kNotFound;
    }
    // Stores the row's version before the walk. When nothing is offered, FoundUpdate must be false
    // and the stored version must stay as it was. When a version is offered, it must show in the
    // window and become the stored version.
    void choosesAnItem()
    {
        QFETCH(QString, running);
        QFETCH(QString, stored);
        QFETCH(bool, manual);
        QFETCH(QByteArray, body);
        QFETCH(QString, offered);
        QFETCH(QString, message);

        UpdaterEngine::setLastUpdateVersion(stored);
        check(running, manual, body);

        UpdateWindow *window = shownUpdateWindow();
        QCOMPARE(UpdaterEngine::checker().FoundUpdate(), !offered.isEmpty());
        if (offered.isEmpty()) {
            QVERIFY(!window);
            QCOMPARE(UpdaterEngine::LastUpdateVersion(), stored);
        } else {
            QVERIFY(window);
            QCOMPARE(window->StaticText1->text(), "An Update was found: " + offered);
            QCOMPARE(UpdaterEngine::LastUpdateVersion(), offered);
        }
        // Exactly the one expected message, or none at all.
        QCOMPARE(messages_.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The download address, length and checksum written by the item() helper for version 1.1 must
    // reach the window unchanged.
    void passesTheEnclosureOn()
    {
        check(QStringLiteral("1.0"), false, feed(item("1.1")));
        UpdateWindow *window = shownUpdateWindow();
        QVERIFY(window);
        QCOMPARE(window->downloadURL(), QStringLiteral("http://127.0.0.1:1/install-1.1.exe"));
        QCOMPARE(window->downloadLength(), 1000);
        QCOMPARE(window->downloadCheckSum(), QStringLiteral("0123456789abcdef0123456789ABCDEF"));
    }

    // When lengthWin32 and the checksum are missing, the item is still offered, with a length of 0
    // and a null checksum string.
    void passesMissingLengthAndChecksumOnAsTheyAre()
    {
        check(QStringLiteral("1.0"), false,
              feed("<item><title>t</title><pubDate>d</pubDate><enclosure sparkle:version=\"1.1\" "
                   "urlWin32=\"http://127.0.0.1:1/i.exe\"/></item>"));
        UpdateWindow *window = shownUpdateWindow();
        QVERIFY(window);
        QCOMPARE(window->downloadLength(), 0);
        QCOMPARE(window->downloadCheckSum(), QString());
    }

    // The length is read as a number taken from the start of the text and clamped to the qint32
    // range. For example, "3.9" gives 3, "1e3" gives 1000, "2147483648" stops at 2147483647,
    // "1e-400" rounds to 0, and text with no number gives 0.
    void readsTheLengthAsANumber_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint32>("length");
        QTest::newRow("decimal") << QByteArray("1234567") << 1234567;
        QTest::newRow("number at the start") << QByteArray(" 42 bytes") << 42;
        QTest::newRow("fraction dropped") << QByteArray("3.9") << 3;
        QTest::newRow("exponent") << QByteArray("1e3") << 1000;
        QTest::newRow("negative") << QByteArray("-7") << -7;
        QTest::newRow("no number") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
        QTest::newRow("above 32 bits stays at the largest")
            << QByteArray("2147483648") << 2147483647;
        QTest::newRow("beyond double") << QByteArray("1e999") << 2147483647;
        QTest::newRow("below double's smallest fraction") << QByteArray("1e-400") << 0;
        QTest::newRow("far below zero") << QByteArray("-1e999") << qint32(-2147483647 - 1);
        QTest::newRow("below 32 bits stays at the smallest")
            << QByteArray("-99999999999") << qint32(-2147483647 - 1);
    }
    // Only lengthWin32 changes between rows; the row's text is placed in that attribute as it
    // stands.
    void readsTheLengthAsANumber()
    {
        QFETCH(QByteArray, text);
        check(QStringLiteral("1.0"), false,
              feed("<item><title>t</title><pubDate>d</pubDate><enclosure sparkle:version=\"1.1\" "
                   "lengthWin32=\"" +
                   text + "\"/></item>"));
        UpdateWindow *window = shownUpdateWindow();
        QVERIFY(window);
        QTEST(window->downloadLength(), "length");
    }

    // Columns: the language the translator reports, the link elements placed in the item, and the
    // address the notes view is expected to load.
    void choosesReleaseNotes_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("links");
        QTest::addColumn<QString>("notes");
        const QByteArray fr = notesLink("fr", "http://127.0.0.1:1/fr.html");
        const QByteArray none = notesLink("", "http://127.0.0.1:1/notes.html");
        const QByteArray de = notesLink("de", "http://127.0.0.1:1/de.html");
        // The first link that has either no language or the wanted language wins. With de wanted
        // and links fr, none, de, the link without a language comes first and is chosen.
        QTest::newRow("no language before the wanted one wins")
            << "de" << fr + none + de << "http://127.0.0.1:1/notes.html";
        QTest::newRow("wanted language before no language wins")
            << "de" << fr + de + none << "http://127.0.0.1:1/de.html";
        // When no link matches, the first link is used: with "?" wanted and links fr then de, fr
        // wins.
        QTest::newRow("other languages only: the first")
            << "?" << fr + de << "http://127.0.0.1:1/fr.html";
        QTest::newRow("no links") << "?" << QByteArray() << "";
        // CDATA content is not part of the address: an address written only in CDATA reads as
        // empty, while plain text after a CDATA section is read as the address.
        QTest::newRow("address in CDATA gives empty text")
            << "?" << notesLink("", "<![CDATA[http://127.0.0.1:1/cdata.html]]>") << "";
        QTest::newRow("text after CDATA is the text")
            << "?" << notesLink("", "<![CDATA[x]]>http://127.0.0.1:1/after.html")
            << "http://127.0.0.1:1/after.html";
    }
    // The translator is installed only around check(), because the language is looked up while the
    // feed is read. It is removed before the stack object goes out of scope.
    void choosesReleaseNotes()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, links);
        LanguageTranslator translator(language);
        QCoreApplication::installTranslator(&translator);
        check(QStringLiteral("1.0"), false, feed(item("1.1", links)));
        QCoreApplication::removeTranslator(&translator);
        UpdateWindow *window = shownUpdateWindow();
        QVERIFY(window);
        QTEST(window->web->pageURL().toString(), "notes");
    }

    // Feeds often write the address on a line of its own inside the link.
    // The reader keeps the text as written; the view passes over the white
    // space around the address and loads the page.
    void notesAddressWithWhiteSpaceAroundLoads_data()
    {
        // White space written before and after the address inside the link element.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("line ends and indentation")
            << QByteArray("\n        ") << QByteArray("\n      ");
        QTest::newRow("CR LF and tabs") << QByteArray("\r\n\t\t") << QByteArray("\r\n\t");
        // A CR written as a character reference survives XML line-end handling, so the read
        // address really starts and ends with a CR.
        QTest::newRow("a CR kept by a character reference")
            << QByteArray("&#13;\n  ") << QByteArray(" &#13;");
        QTest::newRow("spaces") << QByteArray("  ") << QByteArray(" ");
        QTest::newRow("none") << QByteArray() << QByteArray();
    }
    // Serves a real page so the view's load can be observed, first checking the address as the
    // reader keeps it and then checking what the view requests.
    void notesAddressWithWhiteSpaceAroundLoads()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response page;
        page.contentType = "text/html; charset=utf-8";
        page.body = "<h1>Tavimo 1.1</h1><p>Faster clock.</p>";
        server.serve(QStringLiteral("/notes.html"), page);
        // The server's address in encoded byte form, which is how it is written into the feed.
        const QByteArray address = server.url(QStringLiteral("/notes.html")).toEncoded();
        const QByteArray body = feed(item("1.1", notesLink("", before + address + after)));

        // Parses the body directly to see the raw address the reader stores, before any window is
        // involved.
        const std::optional<QList<AppcastItem>> items = UpdaterEngine::parseAppcast(body);
        QVERIFY(items && items->size() == 1 && items->constFirst().notes.size() == 1);
        // As XML reads it: a line end written CR LF is one LF, and a
        // character reference stands for its character.
        QString read = QString::fromLatin1(before + address + after);
        // The order matters: the CR LF pair is collapsed first, because replacing the reference
        // first would turn "&#13;\n" into a CR LF that then wrongly collapses to a single LF.
        read.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        read.replace(QLatin1String("&#13;"), QLatin1String("\r"));
        // The reader keeps the surrounding white space; only the view trims it.
        QCOMPARE(items->constFirst().notes.constFirst().address, read);

        check(QStringLiteral("1.0"), false, body);
        UpdateWindow *window = shownUpdateWindow();
        QVERIFY(window);
        // Waits up to 20 s for the view to report that the page is shown, which requires a real
        // round trip to the local server.
        QSignalSpy shown(window->web, &ReleaseNotesView::pageShown);
        QVERIFY(shown.wait(20000));
        // Exactly one request, for the trimmed path, so the white space never reached the request.
        QCOMPARE(server.requestedPaths, QStringList{QStringLiteral("/notes.html")});
        QCOMPARE(window->web->pageURL(), QUrl::fromEncoded(address));
        QVERIFY(window->web->toPlainText().contains(QStringLiteral("Faster clock.")));
    }

    // A silent check offers 1.2 and stores it at once, so cancelling does not change the stored
    // version. A second silent check then offers nothing and raises no message.
    void declinedVersionIsOfferedAgainOnlyWhenAsked()
    {
        const QByteArray body = feed(item("1.2") + item("1.1"));
        check(QStringLiteral("1.0"), false, body);
        QVERIFY(shownUpdateWindow());
        shownUpdateWindow()->CancelButton->click();
        QVERIFY(!shownUpdateWindow());
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QStringLiteral("1.2"));

        check(QStringLiteral("1.0"), false, body);
        QVERIFY(!shownUpdateWindow());
        QVERIFY(messages_.messages.isEmpty());

        // A user-asked check starts by forgetting the version last offered.
        UpdaterEngine::setLastUpdateVersion(QString());
        // With the stored version cleared, a user-asked check offers 1.2 again with no message
        // box.
        check(QStringLiteral("1.0"), true, body);
        QVERIFY(shownUpdateWindow());
        QCOMPARE(shownUpdateWindow()->StaticText1->text(),
                 QStringLiteral("An Update was found: 1.2"));
        QVERIFY(messages_.messages.isEmpty());
    }

    // A second offer while a window is open reuses that window. It updates the version text and
    // download address and stores 1.2, but leaves the Install button in the state it already had.
    void secondUpdateGoesToTheOpenWindow()
    {
        check(QStringLiteral("1.0"), false, feed(item("1.1")));
        UpdateWindow *first = shownUpdateWindow();
        QVERIFY(first);
        first->InstallButton->setEnabled(false); // as while a download runs

        check(QStringLiteral("1.0"), true, feed(item("1.2")));
        QCOMPARE(shownUpdateWindow(), first);
        QCOMPARE(first->StaticText1->text(), QStringLiteral("An Update was found: 1.2"));
        QCOMPARE(first->downloadURL(), QStringLiteral("http://127.0.0.1:1/install-1.2.exe"));
        QVERIFY(!first->InstallButton->isEnabled());
        QCOMPARE(UpdaterEngine::LastUpdateVersion(), QStringLiteral("1.2"));
    }

    void unreadableFeedAnswersByThePreviousWalk()
    {
        // The flags are cleared only once a feed parses: the answer to a
        // feed that does not comes from the walk before it.
        check(QStringLiteral("1.2"), true, feed(item("1.2")));
        // Trace: 1.2 is listed, so the answer is kCurrent. The unreadable "<rss" repeats kCurrent.
        // An older 1.1 gives kNotFound, and the next unreadable body repeats kNotFound.
        check(QStringLiteral("1.2"), true, QByteArray("<rss"));
        check(QStringLiteral("1.2"), true, feed(item("1.1")));
        check(QStringLiteral("1.2"), true, QByteArray("<rss"));
        QCOMPARE(messages_.messages, (QStringList{kCurrent, kCurrent, kNotFound, kNotFound}));
    }

    // A walk that ended in an offer does not silence the next one: an unreadable feed after it
    // still answers kNotFound.
    void unreadableFeedAfterAnOfferStillAnswersTheUser()
    {
        check(QStringLiteral("1.0"), true, feed(item("1.1")));
        QVERIFY(shownUpdateWindow());
        QVERIFY(messages_.messages.isEmpty());
        check(QStringLiteral("1.0"), true, QByteArray("<rss"));
        QCOMPARE(messages_.messages, QStringList{kNotFound});
    }

    // Entity a0 is 10 characters, and each of a1 to a9 repeats the level below ten times, so &a9;
    // stands for 10^10 characters. The feed must be refused rather than expanded, with no window
    // shown.
    void entityBombDoesNotParse()
    {
        QByteArray entities = "<!ENTITY a0 \"" + QByteArray(10, 'x') + "\">";
        for (int level = 1; level <= 9; ++level) {
            QByteArray expansion;
            for (int copy = 0; copy < 10; ++copy)
                expansion += "&a" + QByteArray::number(level - 1) + ';';
            entities += "<!ENTITY a" + QByteArray::number(level) + " \"" + expansion + "\">";
        }
        const QByteArray body = "<?xml version=\"1.0\"?><!DOCTYPE rss [" + entities +
                                "]><rss><channel><item><title>&a9;</title><pubDate>d</pubDate>"
                                "<enclosure sparkle:version=\"9\" "
                                "xmlns:sparkle=\"urn:s\"/></item></channel></rss>";
        check(QStringLiteral("1.0"), true, body);
        QVERIFY(!shownUpdateWindow());
        QCOMPARE(messages_.messages, QStringList{kNotFound});
    }

    // Qt's parser and DOM take time that grows with the square of the nesting
    // and of one element's attributes, and a document type's entities multiply
    // a short body: what an appcast never needs is not read at all.
    void boundsOfWhatIsRead_data()
    {
        // read is whether the feed is accepted and an item offered; a refused feed must instead
        // answer kNotFound.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");

        // Gives levels opening tags followed by as many closing ones, so the innermost element
        // sits levels deep below its parent.
        const auto nested = [](int levels) {
            return QByteArray("<x>").repeated(levels) + QByteArray("</x>").repeated(levels);
        };
        // One empty element carrying count empty attributes named a0, a1 and so on.
        const auto attributes = [](int count) {
            QByteArray element = "<x";
            for (int i = 0; i < count; ++i)
                element += " a" + QByteArray::number(i) + "=\"\"";
            return element + "/>";
        };
        // rss, channel and item hold the extra elements at depth 4.
        QTest::newRow("nesting at the bound") << feed(item("1.1", nested(125))) << true;
        // 125 nested elements starting at depth 4 reach depth 128 and are read; 126 reach depth
        // 129 and are refused.
        QTest::newRow("nesting beyond it") << feed(item("1.1", nested(126))) << false;
        // Up to 64 attributes on one element are read; 65 are refused.
        QTest::newRow("attributes at the bound") << feed(item("1.1", attributes(64))) << true;
        QTest::newRow("one attribute more") << feed(item("1.1", attributes(65))) << false;
        // Only real markup counts toward the bounds: 200 levels inside a comment or inside CDATA,
        // and "a=b>" repeated inside an attribute value, still leave the feed readable.
        QTest::newRow("markup in comments, CDATA and values does not count")
            << feed(item("1.1", "<!-- " + nested(200) + " -->") + "<![CDATA[" + nested(200) +
                    attributes(100) + "]]>" +
                    item("1.2", "<x v=\"" + QByteArray("a=b>").repeated(100) + "\"/>"))
            << true;
        // Inserts a document type right after the closing "?>" of the XML declaration. Any
        // document type is refused, even one that only declares attribute defaults.
        const auto withDocumentType = [](const QByteArray &declarations) {
            QByteArray body = feed(item("1.1"));
            return body.insert(body.indexOf("?>") + 2, "<!DOCTYPE rss [" + declarations + "]>");
        };
        QTest::newRow("document type with an entity")
            << withDocumentType("<!ENTITY v \"1.7\">") << false;
        QTest::newRow("document type with attribute defaults")
            << withDocumentType("<!ATTLIST x a CDATA \"\">") << false;
        // Re-encodes the whole feed, declaration included, as UTF-16, renames the declared
        // encoding and puts the byte-order mark FF FE in front, so a scan for plain ASCII bytes
        // would miss the document type.
        const auto utf16 = [](const QByteArray &utf8) {
            const QString text = QString::fromUtf8(utf8).replace(
                QLatin1String("utf-8"), QLatin1String("UTF-16"), Qt::CaseInsensitive);
            return QByteArray("\xff\xfe") +
                   QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        };
        QTest::newRow("document type hidden in UTF-16")
            << utf16(withDocumentType("<!ENTITY v \"1.7\">")) << false;
        // UTF-7 writes every '<' as "+ADw-": no byte scan sees that markup.
        const auto utf7 = [](QByteArray body) {
            // The XML declaration stays ASCII and only has its encoding renamed. Every byte after
            // it is escaped, with a literal '+' written as "+-".
            const qsizetype declarationEnd = body.indexOf("?>") + 2;
            QByteArray markup = body.mid(declarationEnd).replace("+", "+-").replace("<", "+ADw-");
            QByteArray declaration = body.left(declarationEnd);
            declaration.replace("utf-8", "UTF-7");
            return declaration + markup;
        };
        QTest::newRow("document type hidden in UTF-7")
            << utf7(withDocumentType("<!ENTITY v \"1.7\">")) << false;
        QTest::newRow("nesting hidden in UTF-7") << utf7(feed(item("1.1", nested(5000)))) << false;
        QTest::newRow("attributes hidden in UTF-7")
            << utf7(feed(item("1.1", attributes(65)))) << false;
        // Even a feed that breaks no bound is refused once it is declared as UTF-7.
        QTest::newRow("harmless feed in UTF-7") << utf7(feed(item("1.1"))) << false;
        // Renames the declared encoding while leaving the body ASCII.
        const auto declared = [](const QByteArray &encoding) {
            QByteArray body = feed(item("1.1"));
            return body.replace("utf-8", encoding);
        };
        // rss declares two prefixes (sparkle, dc); the feed's own elements
        // are nine (rss, channel, title, link, item, title, description,
        // pubDate, enclosure).
        QTest::newRow("namespace declarations in scope at the bound")
            << feed(item("1.1", declaring("x", 30) + "</x>")) << true;
        // The two declarations on rss plus 30 on x gives 32 in scope, which is read; 31 on x gives
        // 33, which is refused. Twenty sibling elements with 30 declarations each are read,
        // because each element's declarations leave scope when it closes. Nested counts add up: 15
        // + 16 + 2 gives 33.
        QTest::newRow("one declaration more")
            << feed(item("1.1", declaring("x", 31) + "</x>")) << false;
        QTest::newRow("declarations out of scope do not add up")
            << feed(item("1.1", (declaring("x", 30) + "</x>").repeated(20))) << true;
        QTest::newRow("declarations of nested elements add up")
            << feed(item("1.1", declaring("x", 15) + declaring("y", 16) + "</y></x>")) << false;
        // The nine feed elements plus kFeedMaximumElements - 9 empty ones make exactly the bound,
        // which is read; one more is refused.
        QTest::newRow("elements at the bound")
            << feed(item("1.1",
                         QByteArray("<x/>").repeated(UpdaterEngine::kFeedMaximumElements - 9)))
            << true;
        QTest::newRow("one element more")
            << feed(item("1.1",
                         QByteArray("<x/>").repeated(UpdaterEngine::kFeedMaximumElements - 8)))
            << false;
        // The item is chosen as the body is read; it is offered only once the
        // rest of the body has passed too.
        QTest::newRow("a newer item, then a nesting past the bound")
            << feed(item("1.1") + item("1.0", nested(130))) << false;
        // Trailing "<x" after the closing rss makes the document not well-formed, so the
        // already-chosen 1.1 is not offered.
        QTest::newRow("a newer item, then markup that is not well-formed")
            << feed(item("1.1")) + "<x" << false;
        // "1." followed by kFeedMaximumVersionLength - 2 ones is exactly the bound in length and
        // is read; one more character is refused.
        QTest::newRow("a version at its bound")
            << feed(item("1." + QByteArray(UpdaterEngine::kFeedMaximumVersionLength - 2, '1')))
            << true;
        QTest::newRow("a version one character longer")
            << feed(item("1." + QByteArray(UpdaterEngine::kFeedMaximumVersionLength - 1, '1')))
            << false;
        // A sparkle:version attribute counts toward the length bound on any element, not only on
        // the enclosure.
        QTest::newRow("a long version on another element counts too")
            << feed(item("1.1", "<x sparkle:version=\"" +
                                    QByteArray(UpdaterEngine::kFeedMaximumVersionLength + 1, '1') +
                                    "\"/>"))
            << false;
        // Declared encodings that are read: ISO-8859-1, US-ASCII and UTF-8 written in capitals.
        QTest::newRow("ISO-8859-1") << declared("ISO-8859-1") << true;
        // Read also where Qt has no US-ASCII decoder (Windows).
        QTest::newRow("US-ASCII") << declared("US-ASCII") << true;
        QTest::newRow("UTF-8 in capitals") << declared("UTF-8") << true;
    }
    void boundsOfWhatIsRead()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        // The check is user-asked, so a refused feed must leave a kNotFound message behind.
        check(QStringLiteral("1.0"), true, body);
        QCOMPARE(shownUpdateWindow() != nullptr, read);
        QCOMPARE(messages_.messages, read ? QStringList() : QStringList{kNotFound});
    }

    // Hostile feeds of up to 4 MiB (the transfer's bound), served over HTTP
    // to a real check: each is refused or read with the window's event loop
    // standing still for a bounded time, and a version past its bound is
    // never offered nor stored.
    void hostileFeedsServed_data()
    {
        // Columns: the served body, whether the user asked, the stored version before the check,
        // the version expected in the window, the expected messages, and the stored version
        // afterwards.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("storedAfter");

        // Each of 124 nested elements declares 63 prefixes; a million empty
        // elements follow. Every element was looked up against all of them.
        const QByteArray namespaces =
            nestedDeclaring(124, 63, QByteArray("<e/>").repeated(1000000));
        // Refused with kNotFound on a user-asked check.
        QTest::newRow("124 x 63 namespace declarations, a million elements")
            << bareFeed(namespaces) << true << ""
            << "" << QStringList{kNotFound} << "";
        // Within every bound until a nesting past it at the very end: the
        // whole body is read before it is refused.
        QByteArray lateDepth = declaring("n", 30) +
                               QByteArray("<e>0123456789</e>").repeated(240000) + "</n>" +
                               QByteArray("<d>").repeated(130) + QByteArray("</d>").repeated(130);
        // 30 declarations and 240,000 small elements all stay within bounds, so the refusal comes
        // only from the 130-deep nesting at the very end.
        QTest::newRow("namespaces within the bound, too deep at the end")
            << bareFeed(lateDepth) << true << ""
            << "" << QStringList{kNotFound} << "";
        // Refused with kNotFound on a user-asked check.
        QTest::newRow("a million plain elements")
            << bareFeed(QByteArray("<e/>").repeated(1000000)) << true << ""
            << "" << QStringList{kNotFound} << "";
        // "1." followed by 100,000 copies of "1." is 200,002 characters, far past the version
        // bound.
        const QByteArray hugeVersion = "1." + QByteArray("1.").repeated(100000);
        // The whole feed is refused, so even the valid 1.1 item after it is not offered, and the
        // stored version stays empty.
        QTest::newRow("a 200 KB version, silent: not offered, not stored")
            << bareFeed(compactItem(hugeVersion) + compactItem("1.1")) << false << ""
            << "" << QStringList() << "";
        QTest::newRow("a 200 KB version, user asked")
            << bareFeed(compactItem(hugeVersion) + compactItem("1.1")) << true << ""
            << "" << QStringList{kNotFound} << "";
        // The walk goes through all 45,000 older items and offers the last one, 1.1, which is
        // newer than both 1.0 and the stored 0.5; 1.1 then becomes the stored version.
        QTest::newRow("45,000 items, the last one newer")
            << bareFeed(compactItem("0.9").repeated(45000) + compactItem("1.1")) << false << "0.5"
            << "1.1" << QStringList() << "1.1";
        // The last item equals the running 1.0, so the user-asked check answers kCurrent.
        QTest::newRow("45,000 items, none newer, user asked")
            << bareFeed(compactItem("0.9").repeated(44999) + compactItem("1.0")) << true << ""
            << "" << QStringList{kCurrent} << "";
        // Stored by an earlier reader that had no bound: not a version, so
        // it neither costs its length for every item nor hides the update.
        QTest::newRow("a stored 200 KB version, 4,000 items")
            << bareFeed(compactItem("1.1").repeated(4000)) << false
            << QString::fromLatin1("1.1" + QByteArray(".0").repeated(100000)) << "1.1"
            << QStringList() << "1.1";
    }
    // Runs a full check over HTTP: serves the body, points the engine at it, stores the row's
    // version, then starts SearchUpdate with a probe measuring how long the event loop stands
    // still. The stored 200 KB row must still offer 1.1 and replace the stored value.
    void hostileFeedsServed()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, manual);
        QFETCH(QString, stored);
        QFETCH(QString, offered);
        // Keeps each row within the transfer's 4 MiB bound, so the body is read rather than cut
        // off.
        QVERIFY(body.size() <= 4 * 1024 * 1024);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response response;
        response.contentType = "application/rss+xml";
        response.body = body;
        const QString path = QStringLiteral("/Updates/Tavimo/appcast.xml");
        server.serve(path, response);

        FakeAppInfo app(QStringLiteral("1.0"));
        Seam<AppInfo>::Override appSeam(app);
        // Points the engine at the local feed before the check starts.
        UpdaterEngine::Configure(server.url(path).toString());
        UpdaterEngine::setLastUpdateVersion(stored);
        // Created before SearchUpdate so it measures every stall from the start of the check.
        const StandStillProbe probe;
        UpdaterEngine::SearchUpdate(manual);
        // The socket lets go of its reply just before it hands the page to
        // the reader, in the same turn of the event loop.
        QTRY_VERIFY_WITH_TIMEOUT(UpdaterEngine::checker().updatesocket() &&
                                     !UpdaterEngine::checker().updatesocket()->isActive(),
                                 30000);
        // Exactly one request, for the feed's path.
        QCOMPARE(server.requestedPaths, QStringList{path});
        // Runs the event loop briefly so any work queued by the reader settles before the window
        // and messages are inspected.
        QTest::qWait(20);
        // Generous: these feeds held the window for 1 to 209 s.
        QVERIFY2(probe.longestBusyMs() < 3000 * kBuildSlowdown,
                 qPrintable(QString::number(probe.longestBusyMs())));

        UpdateWindow *window = shownUpdateWindow();
        // An empty string stands for "no window", so rows that expect no offer compare equal.
        QCOMPARE(window ? window->StaticText1->text() : QString(),
                 offered.isEmpty() ? QString() : QStringLiteral("An Update was found: ") + offered);
        QTEST(messages_.messages, "messages");
        QTEST(UpdaterEngine::LastUpdateVersion(), "storedAfter");
    }
};

QTEST_MAIN(TestFeedReader)
#include "tst_feedreader.moc"
