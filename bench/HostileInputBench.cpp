// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// How long hostile feed bodies (up to the transfer's 4 MiB) and hostile
// release-notes pages hold the window's event loop: each is handed over from
// the event loop as a received page is, while a timer due every 10 ms notes
// the longest time between its turns (the stand-still). Also the time of the
// work itself and the process's peak resident memory after each.
//   bench_hostile [TEXT]   only the cases whose name holds TEXT
#include "BenchFigures.h"
#include "tests/support/Appcast.h"
#include "tests/support/FakeAppInfo.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/SignedFeed.h"
#include "tests/support/StandStillProbe.h"
#include "updater/ReleaseNotesPage.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateSigningKey.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using Appcast::bareFeed;
using Appcast::compactItem;
using Appcast::declaring;
using Appcast::nestedDeclaring;

// The transfer's 4 MiB bound. Each filled feed below subtracts the empty feed's size and some
// slack from it, so the whole body stays under the bound.
constexpr qsizetype kFeedBound = 4 * 1024 * 1024;

// Runs `work` from the event loop and keeps the loop turning a little after
// it, so that what it leaves for later (layout, painting) counts too.
qint64 standStill(const std::function<void()> &work, double &workMs)
{
    // The probe is made before the loop runs and read after it ends, so its longest gap covers the
    // 30 ms lead-in, the work and the 300 ms that follow.
    const StandStillProbe probe;
    QEventLoop loop;
    // The work is started by a timer so that it runs from inside a turning event loop, as a
    // received page is handled, rather than before the loop starts.
    QTimer::singleShot(30, &loop, [&] {
        QElapsedTimer timer;
        timer.start();
        work();
        workMs = timer.nsecsElapsed() / 1e6;
        // Quitting 300 ms after the work lets layout and painting that the work queued run inside
        // the measured loop.
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
    });
    loop.exec();
    return probe.longestMs();
}

// Returns the stand-still so that callers can keep the worst one across cases.
qint64 report(const char *name, qsizetype size, const std::function<void()> &work)
{
    double workMs = 0;
    const qint64 still = standStill(work, workMs);
    // VmHWM is the process's peak resident memory, so it never falls from one case to the next. A
    // figure can therefore belong to an earlier case that used more.
    std::printf("%-58s %8lld bytes  work %7.1f ms  stand-still %5lld ms  peak RSS %7lld KiB\n",
                name, qlonglong(size), workMs, qlonglong(still),
                BenchFigures::statusKiB(QStringLiteral("self"), "VmHWM:"));
    // Flushing after each row makes every case show as soon as it ends, even when a later case
    // runs for a long time.
    std::fflush(stdout);
    return still;
}

// The markup is copied because replace() works in place. Every '<' is written in its UTF-7 escaped
// form, while the declaration is prepended afterwards and keeps its literal '<'. A reader
// therefore sees the elements only if it honours the declared encoding.
QByteArray utf7(const QByteArray &markup)
{
    QByteArray body = markup;
    return "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + body.replace("<", "+ADw-");
}

// `unit` repeated to fill what is left of the transfer's bound around `wrap`.
QByteArray filled(const QByteArray &unit, qsizetype room)
{
    // Whole copies only, and none when room is negative. For example, the 17-byte unit
    // "<e>0123456789</e>" with room 1000 gives 58 copies, which is 986 bytes.
    return unit.repeated(std::max<qsizetype>(0, room / unit.size()));
}

QList<std::pair<const char *, QByteArray>> hostileFeeds()
{
    QList<std::pair<const char *, QByteArray>> feeds;
    // The space left for content once the empty feed's own bytes and 200 bytes of slack are taken
    // from the bound.
    const qsizetype room = kFeedBound - bareFeed({}).size() - 200;

    const QByteArray namespaces = nestedDeclaring(124, 63, QByteArray("<e/>").repeated(1000000));
    feeds.append({"feed: 124 x 63 namespace declarations, 1M elements", bareFeed(namespaces)});

    const QByteArray opened = declaring("n", 30);
    // The 130 levels come after all the filler, so the reader must go through nearly 4 MiB before
    // it meets the depth.
    const QByteArray deepEnd = QByteArray("<d>").repeated(130) + QByteArray("</d>").repeated(130);
    feeds.append({"feed: 30 declarations, text elements, too deep at the end",
                  bareFeed(opened + filled("<e>0123456789</e>", room - 2000) + "</n>" + deepEnd)});
    feeds.append({"feed: 1M plain elements", bareFeed(QByteArray("<e/>").repeated(1000000))});
    // Ten fewer elements than the engine's limit leaves room for the one item while the count
    // stays under the limit.
    feeds.append({"feed: elements just within the bound, one item",
                  bareFeed(QByteArray("<e/>").repeated(UpdaterEngine::kFeedMaximumElements - 10) +
                           compactItem("0.9"))});
    feeds.append(
        {"feed: 30 declarations, prefixed elements within the bound",
         bareFeed(opened +
                  QByteArray("<p29:e/>").repeated(UpdaterEngine::kFeedMaximumElements - 10) +
                  "</n>")});
    feeds.append(
        {"feed: 4 MiB of compact items, none newer", bareFeed(filled(compactItem("0.9"), room))});
    // The last 100 bytes of room are kept for an item whose version "1.1" is newer than the
    // running "1.0".
    feeds.append({"feed: 4 MiB of compact items, last one newer",
                  bareFeed(filled(compactItem("0.9"), room - 100) + compactItem("1.1"))});
    // One sparkle:version plus 63 extra attributes makes the 64 in the case's name.
    QByteArray attributes = "<enclosure sparkle:version=\"0.9\"";
    for (int i = 0; i < 63; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    attributes += "/>";
    feeds.append({"feed: items of 64 attributes",
                  bareFeed(filled("<item><title/><pubDate/>" + attributes + "</item>", room))});
    // Each unit opens 125 levels and closes them again before the next repeat.
    QByteArray levels;
    for (int i = 0; i < 125; ++i)
        levels += "<d>";
    for (int i = 0; i < 125; ++i)
        levels += "</d>";
    feeds.append({"feed: nesting to the bound, repeated", bareFeed(filled(levels, room))});
    feeds.append({"feed: one 4 MiB title",
                  bareFeed("<item><title>" + QByteArray(room - 100, 'x') +
                           "</title><pubDate/><enclosure sparkle:version=\"0.9\"/></item>")});
    feeds.append({"feed: 4 MiB of comments", bareFeed(filled("<!---->", room))});
    feeds.append({"feed: 4 MiB of character references",
                  bareFeed("<item><title>" + filled("&amp;", room - 100) +
                           "</title><pubDate/><enclosure sparkle:version=\"0.9\"/></item>")});
    QByteArray flood = "<x";
    for (int i = 0; i < 100000; ++i)
        flood += " a" + QByteArray::number(i) + "=\"\"";
    flood += "/>";
    feeds.append({"feed: 100,000 attributes on one element", bareFeed(flood)});
    feeds.append(
        {"feed: 120,000 levels in UTF-7",
         utf7(bareFeed(QByteArray("<x>").repeated(120000) + QByteArray("</x>").repeated(120000)))});
    // The first item's version is "1." followed by 100,000 copies of "1.", about 200 KB. The
    // filler gives up 300,000 bytes of room to make space for it.
    feeds.append({"feed: a 200 KB version first",
                  bareFeed(compactItem("1." + QByteArray("1.").repeated(100000)) +
                           filled(compactItem("0.9"), room - 300000))});
    return feeds;
}

// Attribute names of four letters: aaaa, aaab, ...
QString attributeFlood(int count)
{
    // Each attribute takes five characters: a space and four letters.
    QString flood;
    flood.reserve(count * 5);
    for (int i = 0; i < count; ++i) {
        flood += QLatin1Char(' ');
        // Letters are written least significant first: i = 27 gives " bbaa". Four letters give
        // 26^4 = 456,976 distinct names, so none of the counts used here repeats a name.
        for (int n = i, letter = 0; letter < 4; ++letter, n /= 26)
            flood += QLatin1Char(char('a' + n % 26));
    }
    return flood;
}

QList<std::pair<const char *, QString>> hostilePages()
{
    const auto nested = [](const QString &open, const QString &close, int levels) {
        return open.repeated(levels) + QStringLiteral("notes") + close.repeated(levels);
    };
    // Every "1 MiB" page is sized from the release-notes page's own input limit, so it fills that
    // limit without going over.
    const qsizetype room = ReleaseNotesPage::kMaximumInput;
    QList<std::pair<const char *, QString>> pages;
    pages.append(
        {"notes: 5,000 nested tables",
         nested(QStringLiteral("<table><tr><td>"), QStringLiteral("</td></tr></table>"), 5000)});
    pages.append({"notes: 5,000 nested tables written with spaces",
                  nested(QStringLiteral("< table>< tr>< td>"),
                         QStringLiteral("< /td>< /tr>< /table>"), 5000)});
    pages.append({"notes: 20,000 nested lists",
                  nested(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>"), 20000)});
    pages.append({"notes: 10,000 style rules over 600 paragraphs",
                  QStringLiteral("<style>") + QStringLiteral("*{color:red}").repeated(10000) +
                      QStringLiteral("</style>") + QStringLiteral("<p>para</p>").repeated(600)});
    pages.append({"notes: 300,000 combining accents",
                  QStringLiteral("<p>a") + QString(300000, QChar(0x301)) + QStringLiteral("</p>")});
    // "<b>x</b>" is eight characters, so room / 8 copies fill the room exactly.
    pages.append({"notes: 1 MiB of bold elements", QStringLiteral("<b>x</b>").repeated(room / 8)});
    pages.append({"notes: 1 MiB of text", QString(room, QLatin1Char('x'))});
    pages.append({"notes: 1 MiB of preformatted text",
                  QStringLiteral("<pre>") + QString(room, QLatin1Char('x'))});
    pages.append({"notes: 1 MiB of preformatted lines",
                  QStringLiteral("<pre>") + QStringLiteral("x\n").repeated(room / 2)});
    pages.append({"notes: 1 MiB of short words", QStringLiteral("ab ").repeated(room / 3)});
    pages.append({"notes: 1 MiB of one combining mark per letter",
                  QStringLiteral("a\u0301").repeated(room / 3)});
    QString table = QStringLiteral("<table>");
    for (int row = 0; row < 240; ++row)
        table += QStringLiteral("<tr>") + QStringLiteral("<td>cell text</td>").repeated(20) +
                 QStringLiteral("</tr>");
    table += QStringLiteral("</table>");
    pages.append({"notes: the largest table kept (240 x 20)", table});
    QString inner = QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(20) +
                    QStringLiteral("</tr></table>");
    QString threeDeep = QStringLiteral("<table><tr>") +
                        (QStringLiteral("<td><table><tr>") +
                         (QStringLiteral("<td>") + inner + QStringLiteral("</td>")).repeated(4) +
                         QStringLiteral("</tr></table></td>"))
                            .repeated(4) +
                        QStringLiteral("</tr></table>");
    pages.append({"notes: tables three deep, many cells", threeDeep.repeated(20)});
    const QString twoDeep =
        QStringLiteral("<table><tr>") +
        (QStringLiteral("<td>") + inner + QStringLiteral("</td>")).repeated(20) +
        QStringLiteral("</tr></table>");
    pages.append({"notes: tables two deep, many cells", twoDeep.repeated(20)});
    pages.append({"notes: one table three deep", QStringLiteral("<table><tr><td>") + twoDeep +
                                                     QStringLiteral("</td></tr></table>")});
    // Each link with its trailing space is under 40 characters, so room / 40 copies stay within
    // the limit.
    pages.append({"notes: 1 MiB of web links",
                  QStringLiteral("<a href=\"http://127.0.0.1/a\">link</a> ").repeated(room / 40)});
    pages.append({"notes: 60,000 attributes in one tag",
                  QStringLiteral("<p") + attributeFlood(60000) + QStringLiteral(">after</p>")});
    pages.append({"notes: 145,000 attributes in one tag",
                  QStringLiteral("<p") + attributeFlood(145000) + QStringLiteral(">after</p>")});
    // mid(1) drops the leading blank, and every other blank becomes "=''". So " aaaa baaa" turns
    // into "aaaa=''baaa", leaving the last attribute without a value.
    pages.append(
        {"notes: 145,000 quoted attributes without blanks",
         QStringLiteral("<p ") +
             attributeFlood(145000).mid(1).replace(QLatin1Char(' '), QStringLiteral("=''")) +
             QStringLiteral(">after</p>")});
    // A tag of 100 attributes is 2 + 500 + 6 = 508 characters, so room / 510 copies keep the page
    // inside the limit.
    pages.append({"notes: 1 MiB of tags of 100 attributes",
                  (QStringLiteral("<b") + attributeFlood(100) + QStringLiteral(">x</b>"))
                      .repeated(room / 510)});
    pages.append({"notes: 1 MiB of '<'", QString(room, QLatin1Char('<'))});
    pages.append({"notes: 1 MiB of '&'", QString(room, QLatin1Char('&'))});
    pages.append({"notes: 1 MiB of '&lt;'", QStringLiteral("&lt;").repeated(room / 4)});
    pages.append({"notes: 1 MiB of '&#60;'", QStringLiteral("&#60;").repeated(room / 5)});
    pages.append({"notes: 1 MiB of end tags", QStringLiteral("</x>").repeated(room / 4)});
    pages.append({"notes: 1 MiB of comments", QStringLiteral("<!---->").repeated(room / 7)});
    pages.append({"notes: 1 MiB of '< '", QStringLiteral("< ").repeated(room / 2)});
    // Twelve <ul><li> pairs make each unit 24 elements deep.
    pages.append(
        {"notes: lists 24 deep, repeated",
         nested(QStringLiteral("<ul><li>"), QStringLiteral("</li></ul>"), 12).repeated(200)});
    return pages;
}

} // namespace

int main(int argc, char *argv[])
{
    // A QApplication is used, not a core one, because the cases show widgets: the update window
    // and the text browser.
    QApplication app(argc, argv);
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // An empty filter takes every case; otherwise the match is a case-sensitive substring of the
    // name.
    const auto chosen = [&only](const char *name) {
        return only.isEmpty() || QString::fromUtf8(name).contains(only);
    };
    // Message boxes are recorded instead of shown. The running version reads "1.0", so items at
    // "0.9" are older and items at "1.1" are newer.
    RecordingMessageBox messages;
    Seam<MessageBox>::Override messageSeam(messages);
    FakeAppInfo running(QStringLiteral("1.0"));
    Seam<AppInfo>::Override appSeam(running);

    qint64 worstFeed = 0;
    for (const auto &[name, body] : hostileFeeds()) {
        if (!chosen(name))
            continue;
        // The checker and the last update version are reset before each case so that nothing an
        // earlier case left behind changes how this feed is taken.
        UpdaterEngine::checker().reset();
        UpdaterEngine::checker().setManually(true);
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("0.5"));
        worstFeed = std::max(worstFeed,
                             report(name, body.size(), [&body] { UpdaterEngine::GotXML(body); }));
        // Removes any update window the case opened, so the next case starts without one.
        delete UpdateWindow::existing();
    }
    // With the maker's key built in: the signature is checked over the whole
    // body before it is read.
    const SigningKeyPair maker(QByteArray(crypto_sign_SEEDBYTES, 'm'));
    UpdateSigningKey makersKey(maker.publicKey.toBase64());
    const qsizetype signedRoom = kFeedBound - bareFeed({}).size() - 300;
    const QList<std::pair<const char *, QByteArray>> signedFeeds = {
        {"signed feed: 4 MiB of compact items, last one newer",
         signedFeed(bareFeed(filled(compactItem("0.9"), signedRoom - 100) + compactItem("1.1")),
                    QDateTime::currentSecsSinceEpoch(), maker)},
        {"signed feed: 4 MiB, signature does not hold",
         signedFeed(bareFeed(filled(compactItem("0.9"), signedRoom)), 1, SigningKeyPair())},
        {"signed feed: 4 MiB unsigned", bareFeed(filled(compactItem("0.9"), signedRoom))},
    };
    for (const auto &[name, body] : signedFeeds) {
        if (!chosen(name))
            continue;
        // The maker's key is overridden only for this iteration's scope, so unsigned feeds
        // elsewhere are read without it.
        Seam<UpdateSigningKey>::Override keySeam(makersKey);
        UpdaterEngine::checker().reset();
        UpdaterEngine::checker().setManually(true);
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("0.5"));
        worstFeed = std::max(worstFeed,
                             report(name, body.size(), [&body] { UpdaterEngine::GotXML(body); }));
        delete UpdateWindow::existing();
    }
    // The stored version of an earlier reader with no bound, and a feed of
    // items the old reader compared with it one by one.
    const char *storedCase = "feed: stored 200 KB version, 20,000 items";
    if (chosen(storedCase)) {
        UpdaterEngine::checker().reset();
        // A stored version of "1.1" followed by 100,000 copies of ".0", about 300,000 characters.
        // Each of the 20,000 items carries "1.1".
        UpdaterEngine::setLastUpdateVersion(QStringLiteral("1.1") +
                                            QStringLiteral(".0").repeated(100000));
        const QByteArray sameItems = bareFeed(compactItem("1.1").repeated(20000));
        worstFeed = std::max(worstFeed, report(storedCase, sameItems.size(),
                                               [&sameItems] { UpdaterEngine::GotXML(sameItems); }));
        delete UpdateWindow::existing();
        // The stored version is cleared afterwards so that the page cases that follow run without
        // it.
        UpdaterEngine::setLastUpdateVersion(QString());
    }

    qint64 worstPage = 0;
    double worstRebuild = 0;
    for (const auto &[name, html] : hostilePages()) {
        if (!chosen(name))
            continue;
        QTextBrowser view;
        // The view is sized and shown so that setHtml() leads to real layout and painting inside
        // the measured loop.
        view.resize(560, 302);
        view.show();
        // The page is rebuilt on a worker thread in the view, as here; the
        // event loop stands still only for Qt's reading and layout of the
        // rebuilt page.
        QElapsedTimer rebuild;
        rebuild.start();
        // The rebuild is timed outside report() because, in the program, it runs on a worker
        // thread. Only setHtml() is charged to the event loop.
        const QString rebuilt = ReleaseNotesPage::fromHtml(html).html();
        const double rebuildMs = rebuild.nsecsElapsed() / 1e6;
        // The size reported is the page's UTF-8 byte count, to match the feeds' byte sizes.
        worstPage =
            std::max(worstPage, report(name, html.toUtf8().size(), [&] { view.setHtml(rebuilt); }));
        worstRebuild = std::max(worstRebuild, rebuildMs);
        std::printf("%58s parse and rebuild (worker thread) %7.1f ms\n", "", rebuildMs);
    }
    // The worst feed covers the plain, signed and stored-version cases together; the worst page
    // and worst rebuild cover only the notes pages that were chosen.
    std::printf("worst stand-still: feed %lld ms, notes page %lld ms; worst rebuild of a page "
                "(worker thread) %.1f ms\n",
                qlonglong(worstFeed), qlonglong(worstPage), worstRebuild);
    return 0;
}
