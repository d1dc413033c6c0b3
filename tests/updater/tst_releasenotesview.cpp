// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HtmlShape.h"
#include "LocalHttpServer.h"
#include "ReleaseNotesView.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

QString nestedTables(int levels)
{
    return QStringLiteral("<table><tr><td>").repeated(levels) + QStringLiteral("deep") +
           QStringLiteral("</td></tr></table>").repeated(levels);
}

QString nestedLists(int levels)
{
    return QStringLiteral("<ul><li>").repeated(levels) + QStringLiteral("deep") +
           QStringLiteral("</li></ul>").repeated(levels);
}

bool hasTable(const QTextDocument &document)
{
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    return std::any_of(frames.cbegin(), frames.cend(),
                       [](QTextFrame *frame) { return qobject_cast<QTextTable *>(frame); });
}

} // namespace

class TestReleaseNotesView : public QObject
{
    Q_OBJECT

private slots:
    void measuresTheShape_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("tableDepth");
        QTest::addColumn<bool>("within");

        QTest::newRow("plain page")
            << QStringLiteral("<html><body><h1>1.1</h1><p>Fixes.<br><img src=x></p></body></html>")
            << 3 << 0 << true;
        QTest::newRow("tables nested to the bound") << nestedTables(8) << 24 << 8 << true;
        QTest::newRow("one table more") << nestedTables(9) << 25 << 9 << false;
        QTest::newRow("lists nested to the bound") << nestedLists(32) << 64 << 0 << true;
        QTest::newRow("one list more") << nestedLists(33) << 65 << 0 << false;
        QTest::newRow("unclosed list items close each other")
            << QStringLiteral("<ul>") + QStringLiteral("<li>item").repeated(500) << 2 << 0 << true;
        QTest::newRow("unclosed paragraphs close each other")
            << QStringLiteral("<div>") + QStringLiteral("<p>text").repeated(500) << 2 << 0 << true;
        QTest::newRow("unclosed rows and cells close each other")
            << QStringLiteral("<table>") + QStringLiteral("<tr><td>a<td>b").repeated(200) << 3 << 1
            << true;
        QTest::newRow("a cell does not close an outer table's cell")
            << QStringLiteral("<table><tr><td><table><tr><td>x</table></table>") << 6 << 2 << true;
        QTest::newRow("a closing tag of nothing open is passed over")
            << QStringLiteral("</b></table><i>x</i>") << 1 << 0 << true;
        QTest::newRow("a self-closed element stays open")
            << QStringLiteral("<div/>").repeated(65) << 65 << 0 << false;
        QTest::newRow("markup in comments counts")
            << QStringLiteral("<!--") + nestedTables(9) + QStringLiteral("-->") << 25 << 9 << false;
        QTest::newRow("markup in attribute values counts")
            << QStringLiteral("<a title=\"") + nestedTables(9) + QStringLiteral("\">x</a>") << 26
            << 9 << false;
        QTest::newRow("names in any case")
            << QStringLiteral("<TABLE><tr><TD>").repeated(9) << 25 << 9 << false;
        QTest::newRow("elements to the bound")
            << QStringLiteral("<br>").repeated(HtmlShape::kMaximumElements) << 0 << 0 << true;
        QTest::newRow("one element more")
            << QStringLiteral("<br>").repeated(HtmlShape::kMaximumElements + 1) << 0 << 0 << false;
    }
    void measuresTheShape()
    {
        QFETCH(QString, html);
        const HtmlShape shape = HtmlShape::of(html);
        QTEST(shape.depth(), "depth");
        QTEST(shape.tableDepth(), "tableDepth");
        QTEST(shape.withinBounds(), "within");
    }

    void plainText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("blocks on lines of their own")
            << QStringLiteral("<h1>Tavimo 1.1</h1><p>Faster.</p><ul><li>One<li>Two</ul>")
            << QStringLiteral("Tavimo 1.1\nFaster.\nOne\nTwo");
        QTest::newRow("inline markup joins its text")
            << QStringLiteral("Tav<b>imo</b>  is\n  <i>here</i>")
            << QStringLiteral("Tavimo is here");
        QTest::newRow("character references")
            << QStringLiteral("a &amp; b &lt;c&gt; &#233;t&#xE9; &unknown; &")
            << QStringLiteral("a & b <c> été &unknown; &");
        QTest::newRow("attribute text is not shown")
            << QStringLiteral("<a href=\"x\" title=\"hidden\">shown</a>")
            << QStringLiteral("shown");
        QTest::newRow("nested tables") << nestedTables(1000) << QStringLiteral("deep");
    }
    void plainText()
    {
        QFETCH(QString, html);
        QTEST(HtmlShape::plainText(html), "text");
    }

    // Pages that held the window for minutes or overflowed the stack in the
    // layout are shown as their text; a page within the bounds keeps its markup.
    void showsHostilePagesAsText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("rich");
        QTest::newRow("ordinary notes with a table")
            << QStringLiteral("<h1>Tavimo 1.1</h1><table><tr><td>deep</td></tr></table>") << true;
        QTest::newRow("1,000 nested tables") << nestedTables(1000) << false;
        QTest::newRow("5,000 nested tables") << nestedTables(5000) << false;
        QTest::newRow("20,000 nested lists") << nestedLists(20000) << false;
    }
    void showsHostilePagesAsText()
    {
        QFETCH(QString, html);
        QFETCH(bool, rich);
        LocalHttpServer server;
        QVERIFY(server.listen());
        LocalHttpServer::Response page;
        page.contentType = "text/html; charset=utf-8";
        page.body = html.toUtf8();
        server.serve(QStringLiteral("/notes.html"), page);

        ReleaseNotesView view;
        view.resize(400, 300);
        view.show();
        QSignalSpy shown(&view, &ReleaseNotesView::pageShown);
        view.LoadURL(server.url(QStringLiteral("/notes.html")).toString());
        QVERIFY(shown.wait(10000));
        // Laying the page out is where the time went: force it now.
        QVERIFY(view.document()->size().height() > 0);
        QTest::qWait(0);
        QVERIFY(view.toPlainText().contains(QStringLiteral("deep")));
        QCOMPARE(hasTable(*view.document()), rich);
    }
};

QTEST_MAIN(TestReleaseNotesView)
#include "tst_releasenotesview.moc"
