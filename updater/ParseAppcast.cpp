// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The appcast feed, read into item values: walks rss, channel and item as it
// reads, through a reader that holds every token to the bounds.
#include "ParseAppcast.h"

#include "platform/common/Val.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace UpdaterEngine {

namespace {

// Qt's parser spends time that grows with the square of an element's
// attributes and of the nesting depth, and with the namespace declarations in
// scope for every element; a document type's entities and attribute defaults
// multiply what a short body turns into. A hostile feed far below the size
// bound could hold the program for minutes or fill the memory. An appcast
// needs none of that, so a body with a document type, or past any of the
// bounds in ParseAppcast.h, is not read: BoundedReader below.

const QLatin1StringView kVersionAttribute("sparkle:version");
// The namespace of the program's own attributes in the feed ("tavimo:sha256").
const QLatin1StringView kTavimoNamespace("urn:tavimo:appcast");

// The parser decodes whatever encoding the body declares (UTF-7 writes every
// '<' as "+ADw-", EBCDIC as another byte), so the bounds are held on what it
// decodes. Only encodings in which markup is plain ASCII are read: in them the
// byte scan below sees the markup the parser will see.
bool isAsciiCompatible(QStringView encoding)
{
    static constexpr QLatin1StringView kReadable[] = {
        QLatin1StringView("UTF-8"),      QLatin1StringView("US-ASCII"),
        QLatin1StringView("ASCII"),      QLatin1StringView("ISO-8859-1"),
        QLatin1StringView("ISO_8859-1"), QLatin1StringView("Latin1"),
    };
    if (encoding.isEmpty())
        return true; // UTF-8, or UTF-16 by its byte order mark (refused for its NUL bytes)
    for (const QLatin1StringView readable : kReadable) {
        if (encoding.compare(readable, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Qt decodes US-ASCII through ICU, which not every build of it has (Windows'
// has not): there the parser would refuse a feed that declares it.
bool declaresAsciiWithoutDecoder(QByteArrayView body)
{
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml\\s[^>]*?encoding\\s*=\\s*[\"'](US-ASCII|ASCII)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match =
        declaration.match(QString::fromLatin1(body.first(std::min<qsizetype>(body.size(), 256))));
    return match.hasMatch() && !QStringDecoder(qPrintable(match.captured(1))).isValid();
}

// A US-ASCII body as its decoder would give it: every byte above 127 is an
// unknown character. Handed over as text, it keeps its declaration, which the
// parser then reads but does not decode by.
QString asciiText(QByteArrayView body)
{
    QString text(body.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < body.size(); ++i) {
        const auto byte = static_cast<unsigned char>(body[i]);
        text[i] = byte < 0x80 ? QChar(byte) : QChar(QChar::ReplacementCharacter);
    }
    return text;
}

// The parser's own cost for one element grows with the square of its
// attributes before it hands the element over, so they are first counted in
// the bytes, in one linear pass that follows the markup as the parser will.
bool withinAttributeBound(QByteArrayView body)
{
    const qsizetype size = body.size();
    qsizetype at = 0;
    const auto skipPast = [&](qsizetype from, QByteArrayView end) {
        const qsizetype found = body.indexOf(end, from);
        return found < 0 ? size : found + end.size();
    };
    while ((at = body.indexOf('<', at)) >= 0) {
        const QByteArrayView rest = body.sliced(at);
        if (rest.startsWith("<!--")) {
            at = skipPast(at + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            at = skipPast(at + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            at = skipPast(at + 2, "?>");
        } else {
            // A tag: its attribute values are quoted and hold no '<'.
            int attributes = 0;
            char quote = 0;
            qsizetype i = at + 1;
            for (; i < size; ++i) {
                const char c = body.at(i);
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '=') {
                    if (++attributes > kFeedMaximumAttributes)
                        return false;
                } else if (c == '>') {
                    break;
                }
            }
            at = i;
        }
    }
    return true;
}

// Reads the body as the parser decodes it, each token held to the bounds as
// it is read: the walk reads through this, so the body is read once, and
// nothing the walk chose is offered unless the whole body passed.
class BoundedReader
{
public:
    explicit BoundedReader(const QByteArray &body)
    {
        // XML has no NUL character: a body with one is UTF-16 or UTF-32.
        failed_ = body.contains('\0') || !withinAttributeBound(body);
        if (declaresAsciiWithoutDecoder(body))
            reader_.addData(asciiText(body));
        else
            reader_.addData(body);
    }

    // The next token; Invalid at the end, at an error and past a bound.
    QXmlStreamReader::TokenType next()
    {
        if (failed_ || reader_.atEnd())
            return QXmlStreamReader::Invalid;
        const QXmlStreamReader::TokenType token = reader_.readNext();
        if (!withinBounds(token))
            failed_ = true;
        return failed_ || reader_.hasError() ? QXmlStreamReader::Invalid : token;
    }

    // The next child element of the current one; false at its end.
    bool nextStartElement()
    {
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
            case QXmlStreamReader::Invalid:
                return false;
            default:
                break;
            }
        }
    }

    // Reads past the end of the current element.
    void skipElement()
    {
        for (int depth = 1; depth > 0;) {
            switch (next()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Invalid:
                return;
            default:
                break;
            }
        }
    }

    // True once the whole body was read within the bounds and is well-formed.
    bool readToEnd()
    {
        while (next() != QXmlStreamReader::Invalid) {
        }
        return !failed_ && !reader_.hasError() && reader_.atEnd();
    }

    const QXmlStreamReader &reader() const { return reader_; }

private:
    bool withinBounds(QXmlStreamReader::TokenType token)
    {
        switch (token) {
        case QXmlStreamReader::StartDocument:
            return isAsciiCompatible(reader_.documentEncoding());
        case QXmlStreamReader::DTD:
            return false; // entities and attribute defaults
        case QXmlStreamReader::StartElement: {
            const QXmlStreamAttributes attributes = reader_.attributes();
            const int declared = int(reader_.namespaceDeclarations().size());
            declarations_.append(declared);
            declarationsInScope_ += declared;
            if (++elements_ > kFeedMaximumElements || declarations_.size() > kFeedMaximumDepth ||
                attributes.size() > kFeedMaximumAttributes ||
                declarationsInScope_ > kFeedMaximumNamespaceDeclarations)
                return false;
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.value().size() > kFeedMaximumVersionLength &&
                    attribute.qualifiedName() == kVersionAttribute)
                    return false;
            }
            return true;
        }
        case QXmlStreamReader::EndElement:
            if (!declarations_.isEmpty())
                declarationsInScope_ -= declarations_.takeLast();
            return true;
        default:
            return true;
        }
    }

    QXmlStreamReader reader_;
    bool failed_ = false;
    int elements_ = 0;
    // The namespace declarations of each open element.
    QList<int> declarations_;
    int declarationsInScope_ = 0;
};

// One walk of one feed: the items read so far.
struct FeedWalk
{
    BoundedReader &reader;
    QList<AppcastItem> items;
};

void WalkXML(FeedWalk &walk);
void WalkRSS(FeedWalk &walk);
void WalkChannel(FeedWalk &walk);
void walkItem(FeedWalk &walk);
QString GetTextChild(BoundedReader &bounded);

// The attribute of that full written name ("sparkle:version", prefix
// included); empty text when there is none.
QString attributeAsWritten(const QXmlStreamAttributes &attributes, QLatin1StringView name)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == name)
            return attribute.value().toString();
    }
    return {};
}

// Walks one level: the child elements with the wanted local name, in document
// order; the others are passed over.
void walkChildren(FeedWalk &walk, QLatin1StringView wanted, void (*next)(FeedWalk &))
{
    while (walk.reader.nextStartElement()) {
        if (walk.reader.reader().name() == wanted)
            next(walk);
        else
            walk.reader.skipElement();
    }
}

// The document holds one root element: it is walked when it is "rss".
void WalkXML(FeedWalk &walk)
{
    if (walk.reader.nextStartElement() && walk.reader.reader().name() == QLatin1StringView("rss"))
        WalkRSS(walk);
}

void WalkRSS(FeedWalk &walk)
{
    walkChildren(walk, QLatin1StringView("channel"), WalkChannel);
}

void WalkChannel(FeedWalk &walk)
{
    walkChildren(walk, QLatin1StringView("item"), walkItem);
}

// Reads one item into a value as its children come: the first enclosure's
// attributes, every release-notes link, and whether it has a title and a
// date (their texts are not used). An item without an enclosure, a title or
// a date is passed over.
void walkItem(FeedWalk &walk)
{
    BoundedReader &bounded = walk.reader;
    const QXmlStreamReader &reader = bounded.reader();
    AppcastItem value;
    bool enclosure = false;
    bool title = false;
    bool pubDate = false;
    while (bounded.nextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1StringView("releaseNotesLink")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // The page's SHA-256 as the feed gives it: the link's attribute sha256 in
            // the program's namespace, whatever prefix is bound to it ("tavimo:").
            AppcastItem::NotesLink link{
                attributeAsWritten(attributes, QLatin1StringView("xml:lang")),
                {},
                attributes.value(kTavimoNamespace, QLatin1StringView("sha256")).toString()};
            link.address = GetTextChild(bounded);
            value.notes.append(std::move(link));
            continue;
        }
        if (name == QLatin1StringView("enclosure") && !enclosure) {
            enclosure = true;
            const QXmlStreamAttributes attributes = reader.attributes();
            value.url = attributeAsWritten(attributes, QLatin1StringView("urlWin32"));
            // No longer than kFeedMaximumVersionLength: the reader refused the body at
            // the first element with a longer one, before the walk saw it.
            value.version = attributeAsWritten(attributes, kVersionAttribute);
            value.length = TruncateToInt32(
                Val(attributeAsWritten(attributes, QLatin1StringView("lengthWin32"))));
            value.checksum = attributeAsWritten(attributes, QLatin1StringView("MD5Win32"));
            // Checked only when the program has a signing key; nothing in the feed turns that off.
            value.signature =
                attributeAsWritten(attributes, QLatin1StringView("sparkle:edSignature"));
        } else if (name == QLatin1StringView("title")) {
            title = true;
        } else if (name == QLatin1StringView("pubDate")) {
            pubDate = true;
        }
        bounded.skipElement();
    }
    if (enclosure && title && pubDate)
        walk.items.append(std::move(value));
}

// Reads the current element to its end; its text is the first of its own
// text pieces that is neither a CDATA section nor white space alone, as a DOM
// built by Qt would have it.
QString GetTextChild(BoundedReader &bounded)
{
    const QXmlStreamReader &reader = bounded.reader();
    QString text;
    for (;;) {
        const QXmlStreamReader::TokenType token = bounded.next();
        if (token == QXmlStreamReader::EndElement || token == QXmlStreamReader::Invalid)
            return text;
        if (token == QXmlStreamReader::StartElement) {
            bounded.skipElement();
        } else if (token == QXmlStreamReader::Characters && text.isEmpty() && !reader.isCDATA() &&
                   !reader.text().trimmed().isEmpty()) {
            text = reader.text().toString();
        }
    }
}

} // namespace

std::optional<QList<AppcastItem>> parseAppcast(const QByteArray &body)
{
    // One reading of the body, held to the bounds token by token; no tree of
    // it is built. Qt's parser never fetches an external entity.
    BoundedReader reader(body);
    FeedWalk walk{reader, {}};
    WalkXML(walk);
    // Nothing of a body is taken unless all of it passed.
    if (!reader.readToEnd())
        return std::nullopt;
    return std::move(walk.items);
}

} // namespace UpdaterEngine
