// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QString>
#include <QStringView>

// The shape of an HTML page as a lenient parser reads it: how deep its
// elements nest, how deep its tables nest and how many elements it has. Qt's
// rich-text layout takes time that grows steeply with each of these (nested
// tables about 1.6 times per level) and recurses with the nesting, so a page
// from the network is measured before it is laid out.
//
// The count errs on the side of more: markup inside comments, scripts and
// attribute values counts too, and an element that is not closed stays open
// unless HTML closes it implicitly (a new list item, row, cell or paragraph).
class HtmlShape
{
public:
    static constexpr int kMaximumDepth = 64;
    static constexpr int kMaximumTableDepth = 8;
    static constexpr int kMaximumElements = 5000;

    // Stops counting at the first bound passed.
    static HtmlShape of(QStringView html);

    bool withinBounds() const { return withinBounds_; }
    int depth() const { return depth_; }
    int tableDepth() const { return tableDepth_; }
    int elements() const { return elements_; }

    // The page's text without its markup: tags removed, line breaks where
    // block elements end, white space collapsed, common character references
    // decoded.
    static QString plainText(QStringView html);

private:
    bool withinBounds_ = true;
    int depth_ = 0;
    int tableDepth_ = 0;
    int elements_ = 0;
};
