// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "tests/support/LocalHttpServer.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/StandStillProbe.h"
#include "updater/ReleaseNotesPage.h"
#include "updater/ui/ReleaseNotesView.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

QString nestedTables(int levels, const QString &open = QStringLiteral("<table><tr><td>"),
                     const QString &close = QStringLiteral("</td></tr></table>"))
{
    return open.repeated(levels) + QStringLiteral("deep") + close.repeated(levels);
}

QString nestedLists(int levels)
{
    return QStringLiteral("<ul><li>").repeated(levels) + QStringLiteral("deep") +
           QStringLiteral("</li></ul>").repeated(levels);
}

// How deep the document's tables nest.
int tableDepthOf(QTextFrame *frame)
{
    int deepest = 0;
    const QList<QTextFrame *> frames = frame->childFrames();
    for (QTextFrame *child : frames)
        deepest =
            std::max(deepest, tableDepthOf(child) + (qobject_cast<QTextTable *>(child) ? 1 : 0));
    return deepest;
}

struct Formats
{
    int images = 0;
    QStringList anchors;     // the addresses of the links
    QStringList anchorTexts; // the text they are on
};

Formats formatsOf(const QTextDocument &document)
{
    Formats found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                ++found.images;
            if (format.isAnchor()) {
                found.anchors += format.anchorHref();
                found.anchorTexts += fragment.text();
            }
        }
    }
    return found;
}

const QUrl kPage(QStringLiteral("http://127.0.0.1:1/notes/1.1.html"));

// Serves `body` as an HTML page; its address.
QString serveNotes(LocalHttpServer &server, const QByteArray &body)
{
    LocalHttpServer::Response page;
    page.contentType = "text/html; charset=utf-8";
    page.body = body;
    server.serve(QStringLiteral("/notes.html"), page);
    return server.url(QStringLiteral("/notes.html")).toString();
}

} // namespace

class TestReleaseNotesView : public QObject
{
    Q_OBJECT

private slots:
    // What a page becomes: only the allowed elements, no attributes but a web
    // link's address, text escaped.
    void rebuildsOnlyWhatNotesNeed_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("rebuilt");

        QTest::newRow("headings, paragraphs, emphasis, code")
            << QStringLiteral("<h1>Tavimo 1.1</h1><p>Faster <b>and</b> <em>safer</em>, <u>u</u> "
                              "<i>i</i> <strong>s</strong> <code>c</code>.<br>Next</p><pre>a\n  "
                              "b</pre>")
            << QStringLiteral("<h1>Tavimo 1.1</h1><p>Faster <b>and</b> <em>safer</em>, <u>u</u> "
                              "<i>i</i> <strong>s</strong> <code>c</code>.<br>Next</p><pre>a\n  "
                              "b</pre>");
        QTest::newRow("lists") << QStringLiteral("<ul><li>one<li>two</ul><ol><li>three</ol>")
                               << QStringLiteral("<ul><li>one</li><li>two</li></ul><ol><li>three"
                                                 "</li></ol>");
        QTest::newRow("images dropped")
            << QStringLiteral("<p>a<img src=\"file:///dev/zero\">b<img src=\"/tmp/x.png\"></p>")
            << QStringLiteral("<p>ab</p>");
        QTest::newRow("style and class attributes dropped")
            << QStringLiteral("<p style=\"color:red\" class=\"x\" id=\"y\" onclick=\"z\">t</p>")
            << QStringLiteral("<p>t</p>");
        QTest::newRow("style sheets, scripts and the head dropped with their content")
            << QStringLiteral("<html><head><title>T</title><link rel=stylesheet href=s.css>"
                              "<style>p{color:red}</style></head><body><script>x()</script>"
                              "<p>t</p></body></html>")
            << QStringLiteral("<p>t</p>");
        QTest::newRow("other elements keep their text")
            << QStringLiteral("<span class=\"v\">1.1</span> <font color=red>red</font>")
            << QStringLiteral("1.1 red");
        QTest::newRow("other blocks end a line")
            << QStringLiteral("<div>a</div><div>b</div><blockquote>c</blockquote>")
            << QStringLiteral("a<br>b<br>c<br>");
        QTest::newRow("web links kept, relative ones resolved")
            << QStringLiteral(
                   "<a href=\"https://example.org/a?b=1&amp;c=2\">abs</a> "
                   "<a href=\"more.html\">rel</a> <a href=\"HTTP://127.0.0.1:1/x\">up</a>")
            << QStringLiteral("<a href=\"https://example.org/a?b=1&amp;c=2\">abs</a> "
                              "<a href=\"http://127.0.0.1:1/notes/more.html\">rel</a> "
                              "<a href=\"http://127.0.0.1:1/x\">up</a>");
        QTest::newRow("other links are text")
            << QStringLiteral(
                   "<a href=\"mailto:a@b?attach=/etc/passwd&attachment=file:///x\">m</a> "
                   "<a href=\"file:///etc/passwd\">f</a> <a href=\"javascript:x()\">j</a> "
                   "<a name=\"n\">n</a>")
            << QStringLiteral("m f j n");
        QTest::newRow("a small table")
            << QStringLiteral("<table class=t><caption>Cap</caption><thead><tr><th>h</thead>"
                              "<tr><td style=x>a<td>b</table>")
            << QStringLiteral("Cap<br><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
                              "<tr><th>h</th></tr><tr><td>a</td><td>b</td></tr></table>");
        // Text outside any element is put in a paragraph by the parser.
        QTest::newRow("text escaped")
            << QStringLiteral("a &lt;b&gt; &amp; \"q\" &#233;")
            << QStringLiteral("<p>a &lt;b&gt; &amp; &quot;q&quot; \u00e9</p>");
        QTest::newRow("a space after '<' makes text, not a tag")
            << QStringLiteral("<p>a < table>< tr>< td>x</p>")
            << QStringLiteral("<p>a &lt; table&gt;&lt; tr&gt;&lt; td&gt;x</p>");
        QTest::newRow("a page that names UTF-7 is still read as its text")
            << QStringLiteral("<meta charset=\"UTF-7\"><p>+ADw-img src=x+AD4-</p>")
            << QStringLiteral("<p>+ADw-img src=x+AD4-</p>");
        QTest::newRow("combining marks: four per character")
            << QStringLiteral("<p>a") + QString(10, QChar(0x301)) + QStringLiteral("b\u0301c")
            << QStringLiteral("<p>a") + QString(4, QChar(0x301)) + QStringLiteral("b\u0301c</p>");
        QTest::newRow("combining marks outside the first plane count too")
            << QStringLiteral("<p>x") + QStringLiteral("\U0001D167").repeated(9)
            << QStringLiteral("<p>x") + QStringLiteral("\U0001D167").repeated(4) +
                   QStringLiteral("</p>");
        QTest::newRow("bidirectional controls removed from link text")
            << QStringLiteral("<a href=\"http://127.0.0.1:1/x\">Visit \u202e/moc.knab-tsurt//:"
                              "sptth\u202c</a>")
            << QStringLiteral("<a href=\"http://127.0.0.1:1/x\">Visit /moc.knab-tsurt//:sptth</a>");
        QTest::newRow("every bidirectional control removed from every text")
            << QStringLiteral("<h1>a\u202ab\u202bc</h1><p>d\u202de\u2066f\u2067g\u2068h\u2069i"
                              "\u200ej\u200fk</p><table><tr><td>\u202el</table>")
            << QStringLiteral("<h1>abc</h1><p>defghijk</p><table border=\"1\" cellspacing=\"0\" "
                              "cellpadding=\"3\"><tr><td>l</td></tr></table>");
        QTest::newRow("bidirectional controls written as references")
            << QStringLiteral("<p>x&#x202E;y&#8238;z&rlm;w</p>") << QStringLiteral("<p>xyzw</p>");
        QTest::newRow("other right-to-left text is kept")
            << QStringLiteral("<p>\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627</p>")
            << QStringLiteral("<p>\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627</p>");
        QTest::newRow("a link's address among many attributes")
            << QStringLiteral("<a") + QStringLiteral(" x").repeated(300) +
                   QStringLiteral(
                       " HREF = 'http://127.0.0.1:1/\"q' href=\"http://127.0.0.1:1/second\""
                       ">t</a>")
            << QStringLiteral("<a href=\"http://127.0.0.1:1/%22q\">t</a>");
        QTest::newRow("quoted '>' and '<' inside a tag")
            << QStringLiteral("<p title=\"a>b<c\" data-x='<p>'>t</p>")
            << QStringLiteral("<p>t</p>");
        QTest::newRow("comments, declarations and instructions dropped")
            << QStringLiteral("<!DOCTYPE html><?php x ?><p>a<!-- <b>not</b> -->b</p>")
            << QStringLiteral("<p>ab</p>");
        QTest::newRow("a long word gets places where a line may end")
            << QStringLiteral("<p>") + QString(450, QLatin1Char('x'))
            << QStringLiteral("<p>") + QString(200, QLatin1Char('x')) + QChar(0x200b) +
                   QString(200, QLatin1Char('x')) + QChar(0x200b) + QString(50, QLatin1Char('x')) +
                   QStringLiteral("</p>");
        QTest::newRow("empty page") << QString() << QString();
    }
    void rebuildsOnlyWhatNotesNeed()
    {
        QFETCH(QString, html);
        QTEST(ReleaseNotesPage::fromHtml(html, kPage).html(), "rebuilt");
    }

    // Whatever the page, the rebuilt one stays within the bounds that keep
    // Qt's layout short.
    void holdsTheBounds_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("complete");

        QTest::newRow("tables nested to the bound")
            << nestedTables(ReleaseNotesPage::kMaximumTableDepth) << "deep" << true;
        QTest::newRow("tables nested deeper keep their text") << nestedTables(20) << "deep" << true;
        // libxml2 stops building the tree past its depth limit (256): the
        // innermost text is not there, and nothing fails.
        QTest::newRow("5,000 nested tables") << nestedTables(5000) << "" << false;
        QTest::newRow("5,000 nested tables written with spaces")
            << nestedTables(5000, QStringLiteral("< table>< tr>< td>"),
                            QStringLiteral("< /td>< /tr>< /table>"))
            << "&lt; tr&gt;" << false;
        QTest::newRow("lists nested 60 deep keep their text") << nestedLists(60) << "deep" << true;
        QTest::newRow("20,000 nested lists") << nestedLists(20000) << "" << false;
        QTest::newRow("a wide table")
            << QStringLiteral("<table><tr>") + QStringLiteral("<td>c</td>").repeated(2000) +
                   QStringLiteral("<td>last</td></tr></table>")
            << "last" << true;
        QTest::newRow("a long table")
            << QStringLiteral("<table>") + QStringLiteral("<tr><td>c</td></tr>").repeated(2000) +
                   QStringLiteral("<tr><td>last</td></tr></table>")
            << "last" << true;
        QTest::newRow("elements past the rebuilt bound keep their text")
            << QStringLiteral("<b>x</b>").repeated(ReleaseNotesPage::kMaximumElements + 10) +
                   QStringLiteral("<b>last</b>")
            << "last" << true;
        QTest::newRow("parsing stops past its element bound")
            << QStringLiteral("<b>x</b>").repeated(ReleaseNotesPage::kMaximumParsedElements) +
                   QStringLiteral("<b>last</b>")
            << "" << false;
        // The cells' own content must not take the room set aside for the
        // table's rows and cells (it once closed elements it had not opened).
        const QString inner = QStringLiteral("<table><tr>") +
                              QStringLiteral("<td><b>x</b></td>").repeated(20) +
                              QStringLiteral("</tr></table>");
        const QString twoDeep =
            QStringLiteral("<table><tr>") +
            (QStringLiteral("<td>") + inner + QStringLiteral("</td>")).repeated(20) +
            QStringLiteral("</tr></table>");
        QTest::newRow("nested tables whose cells fill the element bound")
            << (QStringLiteral("<table><tr><td>") + twoDeep + QStringLiteral("</td></tr></table>"))
                       .repeated(20) +
                   QStringLiteral("last")
            << "last" << true;
        QTest::newRow("300,000 combining accents")
            << QStringLiteral("a") + QString(300000, QChar(0x301)) + QStringLiteral("end") << "end"
            << true;
        QTest::newRow("text past its bound")
            << QStringLiteral("<p>") + QString(ReleaseNotesPage::kMaximumText, QLatin1Char('x')) +
                   QStringLiteral("</p><p>after</p>")
            << "" << false;
        QTest::newRow("input past its bound")
            << QString(ReleaseNotesPage::kMaximumInput, QChar(0xe9)) + QStringLiteral("after") << ""
            << false;
        QTest::newRow("10,000 style rules over 600 paragraphs")
            << QStringLiteral("<style>") + QStringLiteral("*{color:red}").repeated(10000) +
                   QStringLiteral("</style>") + QStringLiteral("<p>para</p>").repeated(600)
            << "para" << true;
    }
    void holdsTheBounds()
    {
        QFETCH(QString, html);
        QFETCH(QString, kept);
        const ReleaseNotesPage page = ReleaseNotesPage::fromHtml(html, kPage);
        QVERIFY(page.elements() <= ReleaseNotesPage::kMaximumElements);
        QVERIFY(page.depth() <= ReleaseNotesPage::kMaximumDepth);
        QVERIFY(page.tableDepth() <= ReleaseNotesPage::kMaximumTableDepth);
        QVERIFY(page.textLength() <= ReleaseNotesPage::kMaximumText);
        QVERIFY(page.html().count(QStringLiteral("<table")) ==
                page.html().count(QStringLiteral("</table>")));
        QTEST(page.complete(), "complete");
        if (!kept.isEmpty())
            QVERIFY(page.html().contains(kept));
        if (!page.complete())
            QVERIFY(!page.html().contains(QStringLiteral("after")));
        QTextDocument document;
        document.setHtml(page.html());
        QVERIFY(tableDepthOf(document.rootFrame()) <= ReleaseNotesPage::kMaximumTableDepth);
        QCOMPARE(formatsOf(document).images, 0);
    }

    // libxml2's own depth limit, which the bounds rely on: the tree stops
    // growing at 256 levels.
    void parserStopsAtItsDepthLimit()
    {
        QString html;
        for (int level = 1; level <= 400; ++level)
            html += QStringLiteral("<span>L%1 ").arg(level);
        const ReleaseNotesPage page = ReleaseNotesPage::fromHtml(html, kPage);
        QVERIFY(page.html().contains(QStringLiteral("L200 ")));
        QVERIFY(!page.html().contains(QStringLiteral("L260 ")));
        QVERIFY(!page.complete());
    }

    // Hostile pages served over HTTP, as the update window meets them: each
    // shows what it may and nothing more, without holding the window.
    void showsHostilePagesSafely_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("tableDepth");

        QTest::newRow("ordinary notes with a table")
            << QByteArray("<h1>Tavimo 1.1</h1><table><tr><td>deep</td></tr></table>") << "deep"
            << 1;
        QTest::newRow("1,000 nested tables") << nestedTables(1000).toUtf8() << "" << 3;
        QTest::newRow("5,000 nested tables written with spaces")
            << nestedTables(5000, QStringLiteral("< table>< tr>< td>"),
                            QStringLiteral("< /td>< /tr>< /table>"))
                   .toUtf8()
            << "< tr>< td>" << 0;
        QTest::newRow("20,000 nested lists") << nestedLists(20000).toUtf8() << "" << 0;
        QTest::newRow("10,000 style rules over 600 paragraphs")
            << (QByteArray("<style>") + QByteArray("*{color:red}").repeated(10000) + "</style>" +
                QByteArray("<p>para</p>").repeated(600))
            << "para" << 0;
        QTest::newRow("300,000 combining accents")
            << (QByteArray("<p>a") + QByteArray("\xcc\x81").repeated(300000) + "end</p>") << "end"
            << 0;
        QTest::newRow("an image of /dev/zero")
            << QByteArray("<p>before<img src=\"file:///dev/zero\">after</p>") << "beforeafter" << 0;
    }
    void showsHostilePagesSafely()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(int, tableDepth);
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QString notes = serveNotes(server, body);

        ReleaseNotesView view;
        view.resize(560, 302);
        view.show();
        QSignalSpy shownSignal(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(notes);
        const StandStillProbe probe;
        QVERIFY(shownSignal.wait(20000));
        // Laid out and painted from the event loop, as in the window.
        view.viewport()->update();
        QTest::qWait(100);
        // Generous: the layout of these pages held the window 4 to 11 s, or
        // overflowed the stack.
        QVERIFY2(probe.longestBusyMs() < 3000 * kBuildSlowdown,
                 qPrintable(QString::number(probe.longestBusyMs())));
        QVERIFY(view.toPlainText().contains(shown));
        QCOMPARE(tableDepthOf(view.document()->rootFrame()), tableDepth);
        QCOMPARE(formatsOf(*view.document()).images, 0);
        QCOMPARE(server.requestedPaths, QStringList{"/notes.html"});
    }

    // A page names local pictures by path and by file: address: nothing is
    // read, even when the document itself asks for them.
    void readsNoLocalFile()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile picture(folder.filePath(QStringLiteral("picture.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write("not really a picture, but bytes the view must never read");
        picture.close();
        const QString path = picture.fileName();

        LocalHttpServer server;
        QVERIFY(server.listen());
        const QString notes =
            serveNotes(server, ("<p>before<img src=\"file://" + path + "\"><img src=\"" + path +
                                "\">after</p><style>p{background:url(" + path + ")}</style>")
                                   .toUtf8());
        ReleaseNotesView view;
        view.resize(560, 302);
        view.show();
        QSignalSpy shownSignal(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(notes);
        QVERIFY(shownSignal.wait(10000));
        QTest::qWait(50);
        QVERIFY(view.toPlainText().contains(QStringLiteral("beforeafter")));
        QCOMPARE(formatsOf(*view.document()).images, 0);

        for (const QUrl &name : {QUrl::fromLocalFile(path), QUrl(path)}) {
            for (const int type :
                 {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource)}) {
                const QVariant resource = view.document()->resource(type, name);
                QVERIFY(resource.isValid());
                QVERIFY(resource.toByteArray().isEmpty());
            }
        }
    }

    // One tag of 145,000 attributes (1 MiB within the page bound) once held
    // libxml2, and with it the window, for 96 s: it is shown at once now.
    void attributeFloodDoesNotHoldTheWindow_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QByteArray names;
        QByteArray quoted;
        for (int i = 0; i < 145000; ++i) {
            QByteArray name(4, 'a');
            for (int n = i, letter = 0; letter < 4; ++letter, n /= 26)
                name[letter] = char('a' + n % 26);
            names += ' ' + name;
            quoted += name + "=''";
        }
        QTest::newRow("separated by blanks") << "<p" + names + '>';
        QTest::newRow("separated by quoted values") << "<p " + quoted + '>';
        QTest::newRow("in a link") << "<a href=\"http://127.0.0.1:1/x\"" + names + '>';
    }
    void attributeFloodDoesNotHoldTheWindow()
    {
        QFETCH(QByteArray, tag);
        QVERIFY(tag.size() <= ReleaseNotesPage::kMaximumInput - 20);
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QString notes = serveNotes(server, tag + "after</p>");

        ReleaseNotesView view;
        view.resize(560, 302);
        view.show();
        QSignalSpy shownSignal(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(notes);
        const StandStillProbe probe;
        QVERIFY(shownSignal.wait(20000));
        view.viewport()->update();
        QTest::qWait(100);
        // The bound the window must keep; here it stands still some 10 to
        // 20 ms (bench_hostile), so this fails only if the flood is parsed again.
        QVERIFY2(probe.longestBusyMs() < 500 * kBuildSlowdown,
                 qPrintable(QString::number(probe.longestBusyMs())));
        QVERIFY(view.toPlainText().contains(QStringLiteral("after")));
    }

    // The pointer over a link shows where it really goes, whatever its text says.
    void hoverShowsTheRealAddress()
    {
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QString notes = serveNotes(
            server, "<p><a href=\"http://127.0.0.1:1/elsewhere\">Visit \xe2\x80\xae/moc.knab-tsurt"
                    "//:sptth\xe2\x80\xac</a></p><p>plain text</p>");
        ReleaseNotesView view;
        view.resize(560, 302);
        view.show();
        QSignalSpy shownSignal(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(notes);
        QVERIFY(shownSignal.wait(10000));
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const auto pointAt = [&view](const QString &text) {
            QTextCursor cursor = view.document()->find(text);
            cursor.setPosition(cursor.selectionStart() + 2);
            const QPoint at = view.cursorRect(cursor).center();
            QMouseEvent move(QEvent::MouseMove, at, view.viewport()->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        };
        pointAt(QStringLiteral("moc.knab"));
        QCOMPARE(view.hoveredAddress(), QStringLiteral("http://127.0.0.1:1/elsewhere"));
        QCOMPARE(view.viewport()->toolTip(), QStringLiteral("http://127.0.0.1:1/elsewhere"));
        pointAt(QStringLiteral("plain text"));
        QCOMPARE(view.hoveredAddress(), QString());
        QCOMPARE(view.viewport()->toolTip(), QString());
    }

    // Only web links are links; a click on anything else opens nothing.
    void opensOnlyWebLinks()
    {
        RecordingUrlOpener opener;
        Seam<UrlOpener>::Override useOpener(opener);
        LocalHttpServer server;
        QVERIFY(server.listen());
        const QString notes = serveNotes(
            server, "<p><a href=\"mailto:a@example.org?attach=/etc/passwd&amp;attachment=file:///"
                    "etc/shadow\">mail</a> <a href=\"file:///etc/passwd\">file</a> "
                    "<a href=\"javascript:alert(1)\">script</a> "
                    "<a href=\"https://example.org/notes\">web</a></p>");
        ReleaseNotesView view;
        QSignalSpy shownSignal(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(notes);
        QVERIFY(shownSignal.wait(10000));

        const Formats formats = formatsOf(*view.document());
        QCOMPARE(formats.anchors, QStringList{"https://example.org/notes"});
        QCOMPARE(formats.anchorTexts, QStringList{"web"});
        QCOMPARE(view.toPlainText(), QStringLiteral("mail file script web"));

        // Even handed one directly, the view opens only the web address.
        emit view.anchorClicked(QUrl(QStringLiteral("mailto:a@example.org?attach=/etc/passwd")));
        emit view.anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
        emit view.anchorClicked(QUrl(QStringLiteral("https://example.org/notes")));
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/notes"))});
    }
};

QTEST_MAIN(TestReleaseNotesView)
#include "tst_releasenotesview.moc"
