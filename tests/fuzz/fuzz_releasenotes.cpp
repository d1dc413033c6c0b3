// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any release-notes page can be shown: measuring it never crashes, and a page
// within the bounds is laid out quickly (the run's time-out catches one that
// is not); a page past them gives its text.
#include "HtmlShape.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_releasenotes";
    static char *argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);

    const QString page = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const HtmlShape shape = HtmlShape::of(page);
    if (shape.withinBounds()) {
        if (shape.depth() > HtmlShape::kMaximumDepth ||
            shape.tableDepth() > HtmlShape::kMaximumTableDepth ||
            shape.elements() > HtmlShape::kMaximumElements)
            std::abort();
        QTextDocument document;
        document.setTextWidth(400);
        document.setHtml(page);
        (void)document.size();
    } else {
        (void)HtmlShape::plainText(page);
    }
    return 0;
}
