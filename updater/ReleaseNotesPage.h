// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// A release-notes page from the network, rebuilt for showing. The page is
// parsed by libxml2's HTML parser under bounds, and a new page is written from
// its tree that holds only what notes need: headings, paragraphs, line breaks,
// lists, emphasis, code, preformatted text, web links and small tables. Nothing
// of the original markup reaches Qt: no images, style sheets, attributes other
// than a web link's address, or elements outside that list (their text is kept
// where it is text a reader sees; scripts and style sheets are dropped whole).
class ReleaseNotesPage
{
public:
    // Bounds on what is parsed. More input than this is cut off; the parser
    // stops at the element past the count; libxml2 itself stops building the
    // tree past a depth of 256 (kParserDepth) unless told otherwise, which we
    // never do.
    static constexpr qsizetype kMaximumInput = 1024 * 1024;
    static constexpr int kMaximumParsedElements = 50000;
    static constexpr int kParserDepth = 256;

    // Bounds on the rebuilt page. Qt's layout time grows steeply with nesting
    // (tables about 1.6 times per level) and recurses with it, and grows with
    // the text and with the combining marks stacked on one character.
    static constexpr int kMaximumElements = 5000;
    static constexpr int kMaximumDepth = 24;
    static constexpr int kMaximumTableDepth = 3;
    static constexpr int kMaximumTableRows = 500;
    static constexpr int kMaximumTableColumns = 20;
    static constexpr int kMaximumNestedTableCells = 500;
    static constexpr qsizetype kMaximumText = 50000;
    static constexpr int kMaximumCombiningMarks = 4;
    // Longer runs without white space get a zero-width space, where a line may end.
    static constexpr int kMaximumUnbrokenRun = 200;
    static constexpr qsizetype kMaximumLinkLength = 2048;

    // Readies libxml2 for parsing on other threads; once, on the main thread,
    // before the first page is rebuilt elsewhere.
    static void prepareParser();

    // Rebuilds `page`; relative links are resolved against `base`. Safe to
    // call on any thread once prepareParser() has run.
    static ReleaseNotesPage fromHtml(const QString &page, const QUrl &base = {});
    // Rebuilds the page whose bytes are `body`, decoded as its markup says
    // (UTF-8 when it says nothing).
    static ReleaseNotesPage fromBody(const QByteArray &body, const QUrl &base = {});

    // Whether `body` is the page the signed feed vouches for: its SHA-256 is
    // `digest`, in lower-case hexadecimal, exactly.
    static bool matchesDigest(const QByteArray &body, const QString &digest);

    // The rebuilt page: HTML in which every '<' starts one of the allowed tags.
    const QString &html() const { return html_; }
    int elements() const { return elements_; }
    int depth() const { return depth_; }
    int tableDepth() const { return tableDepth_; }
    // Characters of text, markup not counted.
    qsizetype textLength() const { return textLength_; }
    // False when a bound cut the page short (input size, parsed elements, depth, text).
    bool complete() const { return complete_; }

private:
    class Rebuilder;

    QString html_;
    int elements_ = 0;
    int depth_ = 0;
    int tableDepth_ = 0;
    qsizetype textLength_ = 0;
    bool complete_ = true;
};
