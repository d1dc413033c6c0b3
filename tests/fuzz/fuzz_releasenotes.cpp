// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any release-notes page can be shown: parsing and rebuilding it never
// crashes, and the rebuilt page, measured here on its own text, holds only
// the allowed tags within the bounds, stacks no more combining marks than
// allowed, and lays out quickly (the run's time-out catches one that does not)
// with no image in it.
#include "updater/ReleaseNotesPage.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

bool isAllowedTag(QStringView name)
{
    static const char *const kAllowed[] = {"h1",   "h2",  "h3", "h4",    "h5", "h6", "p", "br",
                                           "ul",   "ol",  "li", "b",     "i",  "em", "u", "strong",
                                           "code", "pre", "a",  "table", "tr", "td", "th"};
    for (const char *allowed : kAllowed) {
        if (name == QLatin1StringView(allowed))
            return true;
    }
    return false;
}

bool isCombiningMark(char32_t c)
{
    const auto category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// Walks the rebuilt HTML: every '<' opens or closes an allowed tag, tags nest
// properly within the bounds, and the text between them is bounded.
void checkRebuilt(const QString &html)
{
    QList<QStringView> open;
    int elements = 0;
    int tables = 0;
    qsizetype at = 0;
    int marks = 0;
    while (at < html.size()) {
        if (html.at(at) == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), at);
            require(end > at);
            QStringView tag = QStringView(html).mid(at + 1, end - at - 1);
            const bool closing = tag.startsWith(QLatin1Char('/'));
            if (closing)
                tag = tag.mid(1);
            const qsizetype space = tag.indexOf(QLatin1Char(' '));
            const QStringView name = space < 0 ? tag : tag.left(space);
            require(isAllowedTag(name));
            if (space >= 0) // attributes: a link's address, a table's own border
                require(name == QLatin1StringView("a") || name == QLatin1StringView("table"));
            if (closing) {
                require(!open.isEmpty() && open.last() == name);
                open.removeLast();
                if (name == QLatin1StringView("table"))
                    --tables;
            } else {
                ++elements;
                if (name != QLatin1StringView("br")) {
                    open.append(name);
                    if (name == QLatin1StringView("table"))
                        ++tables;
                }
            }
            require(open.size() <= ReleaseNotesPage::kMaximumDepth);
            require(tables <= ReleaseNotesPage::kMaximumTableDepth);
            at = end + 1;
            continue;
        }
        require(html.at(at) != QLatin1Char('>'));
        const char32_t c = html.at(at).isHighSurrogate() && at + 1 < html.size()
                               ? QChar::surrogateToUcs4(html.at(at), html.at(at + 1))
                               : html.at(at).unicode();
        marks = isCombiningMark(c) ? marks + 1 : 0;
        require(marks <= ReleaseNotesPage::kMaximumCombiningMarks);
        at += c > 0xffff ? 2 : 1;
    }
    require(open.isEmpty());
    require(elements <= ReleaseNotesPage::kMaximumElements);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_releasenotes";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);

    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReleaseNotesPage page =
        ReleaseNotesPage::fromHtml(input, QUrl(QStringLiteral("http://127.0.0.1/notes.html")));
    require(page.elements() <= ReleaseNotesPage::kMaximumElements);
    require(page.depth() <= ReleaseNotesPage::kMaximumDepth);
    require(page.tableDepth() <= ReleaseNotesPage::kMaximumTableDepth);
    require(page.textLength() <= ReleaseNotesPage::kMaximumText);
    checkRebuilt(page.html());

    QTextDocument document;
    document.setTextWidth(400);
    document.setHtml(page.html());
    (void)document.size();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            require(!it.fragment().charFormat().isImageFormat());
    }
    return 0;
}
