// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HtmlShape.h"

#include <QList>

#include <algorithm>
#include <initializer_list>

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isNameCharacter(QChar c)
{
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

bool isOneOf(QStringView name, std::initializer_list<QLatin1StringView> names)
{
    return std::any_of(names.begin(), names.end(),
                       [name](QLatin1StringView candidate) { return name == candidate; });
}

bool isVoidElement(QStringView name)
{
    return isOneOf(
        name, {QLatin1StringView("br"), QLatin1StringView("hr"), QLatin1StringView("img"),
               QLatin1StringView("input"), QLatin1StringView("meta"), QLatin1StringView("link"),
               QLatin1StringView("area"), QLatin1StringView("base"), QLatin1StringView("col"),
               QLatin1StringView("embed"), QLatin1StringView("param"), QLatin1StringView("source"),
               QLatin1StringView("track"), QLatin1StringView("wbr")});
}

// Elements that a new one of their kind closes, and the containers that such
// a search does not cross.
struct ImplicitClose
{
    std::initializer_list<QLatin1StringView> kind;
    std::initializer_list<QLatin1StringView> containers;
};

const ImplicitClose *implicitCloseOf(QStringView name)
{
    static const ImplicitClose kListItem{{QLatin1StringView("li")},
                                         {QLatin1StringView("ul"), QLatin1StringView("ol")}};
    static const ImplicitClose kDefinition{{QLatin1StringView("dt"), QLatin1StringView("dd")},
                                           {QLatin1StringView("dl")}};
    static const ImplicitClose kCell{{QLatin1StringView("td"), QLatin1StringView("th")},
                                     {QLatin1StringView("table"), QLatin1StringView("tr")}};
    static const ImplicitClose kRow{{QLatin1StringView("tr")}, {QLatin1StringView("table")}};
    static const ImplicitClose kSection{
        {QLatin1StringView("thead"), QLatin1StringView("tbody"), QLatin1StringView("tfoot")},
        {QLatin1StringView("table")}};
    static const ImplicitClose kParagraph{{QLatin1StringView("p")},
                                          {QLatin1StringView("div"), QLatin1StringView("td"),
                                           QLatin1StringView("th"), QLatin1StringView("li"),
                                           QLatin1StringView("table")}};
    static const ImplicitClose kOption{{QLatin1StringView("option")},
                                       {QLatin1StringView("select")}};
    for (const ImplicitClose *rule :
         {&kListItem, &kDefinition, &kCell, &kRow, &kSection, &kParagraph, &kOption}) {
        if (isOneOf(name, rule->kind))
            return rule;
    }
    return nullptr;
}

// The tag name that starts at `at`, in lower case.
QString tagNameAt(QStringView html, qsizetype at)
{
    qsizetype end = at;
    while (end < html.size() && isNameCharacter(html.at(end)))
        ++end;
    return html.mid(at, end - at).toString().toLower();
}

bool isBlockElement(QStringView name)
{
    return isOneOf(name, {QLatin1StringView("br"), QLatin1StringView("p"), QLatin1StringView("div"),
                          QLatin1StringView("li"), QLatin1StringView("tr"), QLatin1StringView("h1"),
                          QLatin1StringView("h2"), QLatin1StringView("h3"), QLatin1StringView("h4"),
                          QLatin1StringView("h5"), QLatin1StringView("h6"),
                          QLatin1StringView("pre"), QLatin1StringView("table"),
                          QLatin1StringView("ul"), QLatin1StringView("ol"), QLatin1StringView("dt"),
                          QLatin1StringView("dd"), QLatin1StringView("blockquote")});
}

// Decodes the character reference at `at` ('&'); returns the text it stands
// for and moves `at` past it, or returns "&" for anything else.
QString characterReferenceAt(QStringView html, qsizetype &at)
{
    const qsizetype end = html.indexOf(QLatin1Char(';'), at);
    if (end < 0 || end - at > 10) {
        ++at;
        return QStringLiteral("&");
    }
    const QStringView name = html.mid(at + 1, end - at - 1);
    static const std::pair<QLatin1StringView, QChar> kNamed[] = {
        {QLatin1StringView("amp"), QLatin1Char('&')},
        {QLatin1StringView("lt"), QLatin1Char('<')},
        {QLatin1StringView("gt"), QLatin1Char('>')},
        {QLatin1StringView("quot"), QLatin1Char('"')},
        {QLatin1StringView("apos"), QLatin1Char('\'')},
        {QLatin1StringView("nbsp"), QChar(0xa0)},
    };
    for (const auto &[entity, character] : kNamed) {
        if (name == entity) {
            at = end + 1;
            return QString(character);
        }
    }
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1StringView("#x"), Qt::CaseInsensitive)
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff)) {
            at = end + 1;
            const char32_t character = code;
            return QString::fromUcs4(&character, 1);
        }
    }
    ++at;
    return QStringLiteral("&");
}

} // namespace

HtmlShape HtmlShape::of(QStringView html)
{
    HtmlShape shape;
    QList<QString> open;
    qsizetype at = 0;
    const auto tablesOpen = [&open] {
        return int(std::count(open.cbegin(), open.cend(), QLatin1StringView("table")));
    };
    // Closes up to and including the innermost element that `matches`, unless
    // one that `stops` comes first.
    const auto closeTo = [&open](auto matches, auto stops) {
        for (qsizetype i = open.size() - 1; i >= 0; --i) {
            if (matches(open.at(i))) {
                open.resize(i);
                return;
            }
            if (stops(open.at(i)))
                return;
        }
    };
    while ((at = html.indexOf(QLatin1Char('<'), at)) >= 0) {
        ++at;
        const bool closing = at < html.size() && html.at(at) == QLatin1Char('/');
        if (closing)
            ++at;
        if (at >= html.size() || !isAsciiLetter(html.at(at)))
            continue;
        const QString name = tagNameAt(html, at);
        at += name.size();
        if (closing) {
            closeTo([&name](const QString &element) { return element == name; },
                    [](const QString &) { return false; });
            continue;
        }
        if (++shape.elements_ > kMaximumElements) {
            shape.withinBounds_ = false;
            break;
        }
        if (isVoidElement(name))
            continue;
        if (const ImplicitClose *rule = implicitCloseOf(name)) {
            closeTo([rule](const QString &element) { return isOneOf(element, rule->kind); },
                    [rule](const QString &element) { return isOneOf(element, rule->containers); });
        }
        open.append(name);
        shape.depth_ = std::max(shape.depth_, int(open.size()));
        if (name == QLatin1StringView("table"))
            shape.tableDepth_ = std::max(shape.tableDepth_, tablesOpen());
        if (shape.depth_ > kMaximumDepth || shape.tableDepth_ > kMaximumTableDepth) {
            shape.withinBounds_ = false;
            break;
        }
    }
    return shape;
}

QString HtmlShape::plainText(QStringView html)
{
    QString text;
    text.reserve(html.size());
    bool pendingSpace = false;
    const auto appendBreak = [&] {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        pendingSpace = false;
    };
    qsizetype at = 0;
    while (at < html.size()) {
        const QChar c = html.at(at);
        if (c == QLatin1Char('<')) {
            const qsizetype end = html.indexOf(QLatin1Char('>'), at);
            const qsizetype nameStart =
                at + 1 + (at + 1 < html.size() && html.at(at + 1) == QLatin1Char('/'));
            if (isBlockElement(tagNameAt(html, nameStart)))
                appendBreak();
            at = end < 0 ? html.size() : end + 1;
            continue;
        }
        if (c.isSpace()) {
            pendingSpace = !text.isEmpty() && !text.endsWith(QLatin1Char('\n'));
            ++at;
            continue;
        }
        if (pendingSpace && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char(' ');
        pendingSpace = false;
        if (c == QLatin1Char('&')) {
            text += characterReferenceAt(html, at);
        } else {
            text += c;
            ++at;
        }
    }
    return text.trimmed();
}
