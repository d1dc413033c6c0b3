// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ReleaseNotesPage.h"

#include "updater/network/HttpSocket.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QCryptographicHash>
#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <initializer_list>
#include <memory>

namespace {

bool isOneOf(QLatin1StringView name, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [name](const char *candidate) {
        return name == QLatin1StringView(candidate);
    });
}

// Elements whose content is not text a reader of the notes would see.
bool isDroppedWhole(QLatin1StringView name)
{
    return isOneOf(name, {"script",   "style",    "head",   "title",    "template", "svg",
                          "math",     "iframe",   "object", "embed",    "applet",   "noembed",
                          "noframes", "frameset", "frame",  "textarea", "select",   "audio",
                          "video",    "canvas",   "map",    "img",      "picture",  "source",
                          "track",    "input",    "link",   "meta",     "base"});
}

// Kept under their own name, with no attributes.
bool isKeptAsIs(QLatin1StringView name)
{
    return isOneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6", "p", "ul", "ol", "b", "strong", "i",
                          "em", "u", "code", "pre"});
}

bool isBlock(QLatin1StringView name)
{
    return isOneOf(name, {"h1",         "h2",     "h3",      "h4",      "h5",      "h6",
                          "p",          "ul",     "ol",      "li",      "pre",     "table",
                          "tr",         "td",     "th",      "div",     "section", "article",
                          "blockquote", "dl",     "dt",      "dd",      "hr",      "header",
                          "footer",     "nav",    "main",    "aside",   "figure",  "figcaption",
                          "address",    "center", "caption", "details", "summary", "form",
                          "fieldset",   "legend", "thead",   "tbody",   "tfoot",   "body",
                          "html",       "menu",   "dir",     "listing", "xmp",     "plaintext"});
}

QLatin1StringView nameOf(const xmlNode *node)
{
    return node->name ? QLatin1StringView(reinterpret_cast<const char *>(node->name))
                      : QLatin1StringView();
}

QList<const xmlNode *> childElements(const xmlNode *parent,
                                     std::initializer_list<const char *> names)
{
    QList<const xmlNode *> found;
    for (const xmlNode *child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && isOneOf(nameOf(child), names))
            found.append(child);
    }
    return found;
}

bool isCombiningMark(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// The characters that reorder the text around them: embeddings, overrides,
// isolates and the two marks. With them, link text can show an address
// written backwards ("moc.knab-tsurt" as "trust-bank.com"); the rebuilt page
// has none.
bool isBidiControl(char32_t c)
{
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0x200e ||
           c == 0x200f;
}

// Counts the elements as the parser opens them and stops it past the bound.
struct ParseCount
{
    startElementSAXFunc startElement = nullptr;
    int elements = 0;
};

void countingStartElement(void *context, const xmlChar *name, const xmlChar **attributes)
{
    auto *parser = static_cast<xmlParserCtxtPtr>(context);
    auto *count = static_cast<ParseCount *>(parser->_private);
    if (++count->elements > ReleaseNotesPage::kMaximumParsedElements) {
        xmlStopParser(parser);
        return;
    }
    count->startElement(context, name, attributes);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// The characters of a name as libxml2's HTML parser reads one.
bool isNameStart(char c)
{
    return isLetter(c) || c == '_' || c == ':' || c == '.';
}
bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-';
}

// The page with every tag written anew, so that libxml2 reads no tag with
// more than one attribute. Its HTML parser compares each attribute of an
// element with all before it: one tag of 145,000 attributes (1 MiB) held it
// for 96 s, and it sees a tag only once it has read it whole, too late for
// any bound of ours. So the tags are read here first, in one linear pass that
// reads them as libxml2 does: a tag is "<" and a letter; its attributes are
// names with an optional "=" and a value, quoted or not; whatever is no name
// is skipped to the next blank. Each is written again with only the one
// attribute the rebuilt page uses (a link's "href"); comments, declarations,
// processing instructions and the content of scripts and style sheets, none
// of which the rebuilt page keeps, are left out; a "<" that starts no tag is
// written as text ("&lt;"). libxml2 then meets only tags that are short and
// well-formed, and what it reads is what was read here: a tag libxml2 would
// have read differently cannot hide attributes from this pass.
QByteArray withPlainTags(QByteArrayView page)
{
    const qsizetype size = page.size();
    QByteArray plain;
    plain.reserve(size + size / 8);
    const auto at = [&](qsizetype i) { return i < size ? page.at(i) : '\0'; };
    const auto skipPast = [&](qsizetype from, QByteArrayView end) {
        const qsizetype found = page.indexOf(end, from);
        return found < 0 ? size : found + end.size();
    };
    const auto readName = [&](qsizetype &i) {
        const qsizetype start = i;
        if (!isNameStart(at(i)))
            return QByteArray();
        while (i < size && isNameChar(page.at(i)))
            ++i;
        return page.sliced(start, i - start).toByteArray().toLower();
    };
    // A "<" that starts no tag stays a "<" (as a reference, each costs libxml2
    // five times as much), unless what is written after it would make it one.
    qsizetype loneLess = -1;
    const auto append = [&](QByteArrayView chunk) {
        if (chunk.isEmpty())
            return;
        const char first = chunk.front();
        if (loneLess == plain.size() - 1 &&
            (isLetter(first) || first == '!' || first == '?' || first == '/'))
            plain.replace(loneLess, 1, "&#60;");
        plain += chunk;
    };
    qsizetype i = 0;
    while (i < size) {
        const qsizetype open = page.indexOf('<', i);
        if (open < 0) {
            append(page.sliced(i));
            break;
        }
        append(page.sliced(i, open - i));
        i = open;
        const QByteArrayView rest = page.sliced(i);
        if (rest.startsWith("<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (rest.startsWith("<!") || rest.startsWith("<?")) {
            i = skipPast(i + 2, ">");
        } else if (rest.startsWith("</") && isLetter(at(i + 2))) {
            i += 2;
            const QByteArray name = readName(i);
            i = skipPast(i, ">");
            append("</" + name + '>');
        } else if (isLetter(at(i + 1))) {
            ++i;
            const QByteArray name = readName(i);
            QByteArray href;
            bool hasHref = false;
            while (isBlank(at(i)))
                ++i;
            while (i < size && page.at(i) != '>' && !(page.at(i) == '/' && at(i + 1) == '>')) {
                const QByteArray attribute = readName(i);
                if (attribute.isEmpty()) {
                    while (i < size && !isBlank(page.at(i)) && page.at(i) != '>' &&
                           !(page.at(i) == '/' && at(i + 1) == '>'))
                        ++i;
                } else {
                    QByteArrayView value;
                    while (isBlank(at(i)))
                        ++i;
                    if (at(i) == '=') {
                        ++i;
                        while (isBlank(at(i)))
                            ++i;
                        const char quote = at(i);
                        if (quote == '"' || quote == '\'') {
                            const qsizetype end = page.indexOf(quote, i + 1);
                            const qsizetype stop = end < 0 ? size : end;
                            value = page.sliced(i + 1, stop - i - 1);
                            i = end < 0 ? size : end + 1;
                        } else {
                            const qsizetype start = i;
                            while (i < size && !isBlank(page.at(i)) && page.at(i) != '>')
                                ++i;
                            value = page.sliced(start, i - start);
                        }
                    }
                    if (attribute == "href" && !hasHref) {
                        hasHref = true;
                        href = value.toByteArray().replace('"', "&quot;");
                    }
                }
                while (isBlank(at(i)))
                    ++i;
            }
            i = at(i) == '>' ? i + 1 : (at(i) == '/' ? i + 2 : i);
            if (name == "script" || name == "style") {
                // Their content is no markup to libxml2, up to "</" and a
                // letter; the rebuilt page drops them whole.
                qsizetype end = i;
                while ((end = page.indexOf("</", end)) >= 0 && !isLetter(at(end + 2)))
                    end += 2;
                i = end < 0 ? size : end;
                continue;
            }
            append('<' + name + (hasHref ? " href=\"" + href + '"' : QByteArray()) + '>');
        } else {
            append("<");
            loneLess = plain.size() - 1;
            ++i;
        }
    }
    return plain;
}

struct DocumentFree
{
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};
struct ParserFree
{
    void operator()(htmlParserCtxt *parser) const { htmlFreeParserCtxt(parser); }
};

} // namespace

// Writes the new page from the parsed tree, one node at a time.
class ReleaseNotesPage::Rebuilder
{
public:
    Rebuilder(ReleaseNotesPage &page, const QUrl &base) : page_(page), base_(base) {}

    void children(const xmlNode *parent)
    {
        for (const xmlNode *child = parent->children; child; child = child->next)
            node(child);
    }

private:
    void node(const xmlNode *node)
    {
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            text(QString::fromUtf8(reinterpret_cast<const char *>(node->content)));
            break;
        case XML_ELEMENT_NODE:
            element(node);
            break;
        default: // comments, processing instructions, document types
            break;
        }
    }

    void element(const xmlNode *node)
    {
        const QLatin1StringView name = nameOf(node);
        if (isDroppedWhole(name))
            return;
        if (name == QLatin1StringView("br")) {
            lineBreak();
        } else if (name == QLatin1StringView("table")) {
            table(node);
        } else if (name == QLatin1StringView("a")) {
            link(node);
        } else if (name == QLatin1StringView("li") && inList()) {
            wrapped(node, QLatin1StringView("li"));
        } else if (name == QLatin1StringView("html") || name == QLatin1StringView("body")) {
            children(node);
        } else if (isKeptAsIs(name)) {
            wrapped(node, name);
        } else {
            unwrapped(node, name);
        }
    }

    // The node's content inside `tag`, or bare when a bound leaves no room for the tag.
    void wrapped(const xmlNode *node, QLatin1StringView tag, const QString &attributes = {})
    {
        if (open(tag, attributes)) {
            children(node);
            close();
        } else {
            unwrapped(node, tag);
        }
    }

    // The node's content with no tag of its own, on lines of its own when it was a block.
    void unwrapped(const xmlNode *node, QLatin1StringView name)
    {
        children(node);
        if (isBlock(name))
            endBlock();
    }

    void link(const xmlNode *node)
    {
        const QString address = hasRoom() ? hrefOf(node) : QString();
        if (address.isEmpty()) {
            children(node);
            return;
        }
        wrapped(node, QLatin1StringView("a"),
                QStringLiteral(" href=\"") + escaped(address) + QLatin1Char('"'));
    }

    // The link's address when it is an absolute http or https address, else empty.
    QString hrefOf(const xmlNode *node) const
    {
        xmlChar *href = xmlGetProp(node, reinterpret_cast<const xmlChar *>("href"));
        if (!href)
            return {};
        const QString written = QString::fromUtf8(reinterpret_cast<const char *>(href)).trimmed();
        xmlFree(href);
        if (written.size() > kMaximumLinkLength)
            return {};
        const QUrl target = base_.resolved(QUrl(written));
        if (!HttpSocket::isWebAddress(target) || target.host().isEmpty())
            return {};
        const QString address = target.toString(QUrl::FullyEncoded);
        return address.size() > kMaximumLinkLength ? QString() : address;
    }

    // A table of rows and cells, nothing else, when it is small and not
    // nested too deep; otherwise its cells' content as lines of text.
    void table(const xmlNode *node)
    {
        // Each row as the list of its cells.
        QList<QList<const xmlNode *>> rows;
        for (const xmlNode *child : childElements(node, {"tr", "thead", "tbody", "tfoot"})) {
            const QList<const xmlNode *> trs = nameOf(child) == QLatin1StringView("tr")
                                                   ? QList{child}
                                                   : childElements(child, {"tr"});
            for (const xmlNode *row : trs)
                rows.append(childElements(row, {"td", "th"}));
        }
        int cellCount = 0;
        int rowsWithCells = 0;
        int widest = 0;
        for (const QList<const xmlNode *> &cells : std::as_const(rows)) {
            cellCount += int(cells.size());
            rowsWithCells += cells.isEmpty() ? 0 : 1;
            widest = std::max(widest, int(cells.size()));
        }
        for (const xmlNode *caption : childElements(node, {"caption"})) {
            children(caption);
            endBlock();
        }
        // The table's own elements are set aside before its cells' content
        // takes any, so that the whole structure can always be written.
        const int structure = 1 + rowsWithCells + cellCount;
        // A nested table's cells cost Qt's layout some twenty times a flat
        // table's: the page has a budget of them.
        const bool nested = tables_ > 0;
        const bool fits = tables_ < kMaximumTableDepth && widest > 0 &&
                          (!nested || nestedCells_ + cellCount <= kMaximumNestedTableCells) &&
                          rows.size() <= kMaximumTableRows && widest <= kMaximumTableColumns &&
                          structure <= kMaximumElements - page_.elements_ - reserved_ &&
                          depth_ + 3 <= kMaximumDepth;
        if (!fits) {
            for (const QList<const xmlNode *> &cells : std::as_const(rows)) {
                for (const xmlNode *cell : cells) {
                    children(cell);
                    text(QStringLiteral(" "));
                }
                endBlock();
            }
            return;
        }
        if (nested)
            nestedCells_ += cellCount;
        ++tables_;
        page_.tableDepth_ = std::max(page_.tableDepth_, tables_);
        reserved_ += structure;
        openReserved(QLatin1StringView("table"),
                     QStringLiteral(" border=\"1\" cellspacing=\"0\" cellpadding=\"3\""));
        for (const QList<const xmlNode *> &cells : std::as_const(rows)) {
            if (cells.isEmpty())
                continue;
            openReserved(QLatin1StringView("tr"));
            for (const xmlNode *cell : cells) {
                openReserved(nameOf(cell));
                children(cell);
                close();
            }
            close();
        }
        close();
        --tables_;
    }

    bool inList() const
    {
        return !openTags_.isEmpty() && (openTags_.last() == QLatin1StringView("ul") ||
                                        openTags_.last() == QLatin1StringView("ol"));
    }

    // Opens `tag` when the bounds leave room for it.
    bool hasRoom() const
    {
        return page_.elements_ + reserved_ < kMaximumElements && depth_ < kMaximumDepth;
    }

    bool open(QLatin1StringView tag, const QString &attributes = {})
    {
        if (!hasRoom())
            return false;
        write(tag, attributes);
        return true;
    }

    // Opens one of the elements a table set aside room for.
    void openReserved(QLatin1StringView tag, const QString &attributes = {})
    {
        --reserved_;
        write(tag, attributes);
    }

    void write(QLatin1StringView tag, const QString &attributes)
    {
        ++page_.elements_;
        ++depth_;
        page_.depth_ = std::max(page_.depth_, depth_);
        openTags_.append(tag);
        page_.html_ += QLatin1Char('<') + tag + attributes + QLatin1Char('>');
        atBlockStart_ = isBlock(tag);
    }

    void close()
    {
        const QLatin1StringView tag = openTags_.takeLast();
        --depth_;
        page_.html_ += QLatin1String("</") + tag + QLatin1Char('>');
        if (isBlock(tag))
            atBlockStart_ = true;
    }

    void lineBreak()
    {
        if (page_.elements_ + reserved_ < kMaximumElements) {
            ++page_.elements_;
            page_.html_ += QLatin1String("<br>");
        } else {
            text(QStringLiteral(" "));
        }
        atBlockStart_ = true;
    }

    // What ends an element that is not kept but stood on lines of its own.
    void endBlock()
    {
        if (!atBlockStart_)
            lineBreak();
    }

    void text(const QString &content)
    {
        if (textFull_)
            return;
        QString kept;
        kept.reserve(std::min(content.size(), kMaximumText - page_.textLength_));
        bool visible = false;
        for (qsizetype i = 0; i < content.size(); ++i) {
            char32_t c = content.at(i).unicode();
            qsizetype units = 1;
            if (QChar::isHighSurrogate(c) && i + 1 < content.size() &&
                content.at(i + 1).isLowSurrogate()) {
                c = QChar::surrogateToUcs4(content.at(i), content.at(i + 1));
                units = 2;
            }
            if (c == 0 || isBidiControl(c)) {
                continue;
            } else if (isCombiningMark(c)) {
                if (++marks_ > kMaximumCombiningMarks) {
                    i += units - 1;
                    continue;
                }
            } else {
                marks_ = 0;
                if (QChar::isSpace(c)) {
                    unbroken_ = 0;
                } else if (++unbroken_ > kMaximumUnbrokenRun) {
                    // Qt's line breaking takes time that grows with the
                    // square of a word's length: a word this long gets a
                    // place where a line may end.
                    if (!roomForText(1 + units))
                        break;
                    kept += QChar(0x200b);
                    ++page_.textLength_;
                    unbroken_ = 1;
                }
            }
            if (!roomForText(units))
                break;
            page_.textLength_ += units;
            kept += QStringView(content).mid(i, units);
            visible = visible || !QChar::isSpace(c);
            i += units - 1;
        }
        page_.html_ += escaped(kept);
        if (visible)
            atBlockStart_ = false;
    }

    // Whether `units` more UTF-16 units fit in the page's text; once one does
    // not, the page is cut off there.
    bool roomForText(qsizetype units)
    {
        if (page_.textLength_ + units <= kMaximumText)
            return true;
        textFull_ = true;
        page_.complete_ = false;
        return false;
    }

    // '<', '>', '&' and '"': no attribute here is quoted with the apostrophe.
    static QString escaped(const QString &text) { return text.toHtmlEscaped(); }

    ReleaseNotesPage &page_;
    const QUrl base_;
    QList<QLatin1StringView> openTags_;
    int depth_ = 0;
    int tables_ = 0;
    int marks_ = 0;
    int unbroken_ = 0;    // characters since the last white space
    int nestedCells_ = 0; // cells of tables inside other tables
    int reserved_ = 0;    // elements set aside for the tables being written
    bool atBlockStart_ = true;
    bool textFull_ = false;
};

ReleaseNotesPage ReleaseNotesPage::fromBody(const QByteArray &body, const QUrl &base)
{
    const auto encoding = QStringConverter::encodingForHtml(body);
    QStringDecoder decode(encoding.value_or(QStringConverter::Utf8));
    return fromHtml(decode(body), base);
}

bool ReleaseNotesPage::matchesDigest(const QByteArray &body, const QString &digest)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-f]{64}$"));
    return form.match(digest).hasMatch() &&
           QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() == digest.toLatin1();
}

void ReleaseNotesPage::prepareParser()
{
    xmlInitParser();
}

ReleaseNotesPage ReleaseNotesPage::fromHtml(const QString &page, const QUrl &base)
{
    ReleaseNotesPage result;
    QByteArray input = page.toUtf8();
    if (input.size() > kMaximumInput) {
        qsizetype cut = kMaximumInput;
        // Not in the middle of a character.
        while (cut > 0 && (static_cast<unsigned char>(input.at(cut)) & 0xc0) == 0x80)
            --cut;
        input.truncate(cut);
        result.complete_ = false;
    }
    if (input.isEmpty())
        return result;
    input = withPlainTags(input);

    const std::unique_ptr<htmlParserCtxt, ParserFree> parser(htmlNewParserCtxt());
    if (!parser || !parser->sax)
        return result;
    ParseCount count;
    count.startElement = parser->sax->startElement;
    parser->sax->startElement = countingStartElement;
    parser->_private = &count;
    // The text is UTF-8 whatever the page declares: the parser is told so, and
    // does not switch to an encoding named in the page (IGNORE_ENC; UTF-7
    // would turn "+ADw-" into markup). It fetches nothing
    // (NONET) and keeps its depth limit (no XML_PARSE_HUGE).
    const std::unique_ptr<xmlDoc, DocumentFree> document(htmlCtxtReadMemory(
        parser.get(), input.constData(), int(input.size()), nullptr, "UTF-8",
        HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC));
    if (count.elements > kMaximumParsedElements || parser->nodeNr > kParserDepth ||
        parser->errNo == XML_ERR_INTERNAL_ERROR)
        result.complete_ = false;
    if (!document)
        return result;
    Rebuilder(result, base).children(reinterpret_cast<const xmlNode *>(document.get()));
    return result;
}
