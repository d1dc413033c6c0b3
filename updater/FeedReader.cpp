// The appcast feed reader: walks a fetched feed, picks at most one item and
// offers it in the update window.
#include "UpdaterEngine.h"

#include "AppInfo.h"
#include "MessageBox.h"
#include "UpdateWindow.h"
#include "VersionIsNewer.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QLocale>

#include <limits>

namespace UpdaterEngine {

namespace {

// The name after any prefix. Parsed with namespace processing every element
// and attribute has one; a node made without it has only its full name.
QString localNameOf(const QDomNode &node)
{
    const QString local = node.localName();
    return local.isEmpty() ? node.nodeName() : local;
}

// The name as the feed writes it, prefix included ("sparkle:version"). Under
// namespace processing Qt keeps an attribute under its local name only, so
// QDomElement::attribute("sparkle:version") would never match.
QString writtenNameOf(const QDomNode &node)
{
    const QString local = node.localName();
    if (local.isEmpty())
        return node.nodeName();
    const QString prefix = node.prefix();
    return prefix.isEmpty() ? local : prefix + QLatin1Char(':') + local;
}

// The attribute of that full written name; empty text when there is none.
QString attributeAsWritten(const QDomElement &element, QLatin1StringView name)
{
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.length(); ++i) {
        const QDomNode attribute = attributes.item(i);
        if (writtenNameOf(attribute) == name)
            return attribute.nodeValue();
    }
    return {};
}

// The decimal number at the start of `text` (after spaces), as a whole number:
// the fraction is dropped, and a value beyond the 32-bit range gives the
// nearest end of it. No number at all gives 0.
qint32 leadingNumberAsInt32(const QString &text)
{
    qsizetype at = 0;
    const qsizetype size = text.size();
    const auto isDigit = [&](qsizetype i) {
        return i < size && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9');
    };
    const auto skipDigits = [&](qsizetype i) {
        while (isDigit(i))
            ++i;
        return i;
    };
    while (at < size && text.at(at).isSpace())
        ++at;
    const qsizetype start = at;
    if (at < size && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        ++at;
    const qsizetype integerStart = at;
    at = skipDigits(at);
    bool anyDigit = at > integerStart;
    if (at < size && text.at(at) == QLatin1Char('.')) {
        const qsizetype fraction = skipDigits(at + 1);
        anyDigit = anyDigit || fraction > at + 1;
        at = fraction;
    }
    if (!anyDigit)
        return 0;
    if (at < size && (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E'))) {
        qsizetype exponent = at + 1;
        if (exponent < size &&
            (text.at(exponent) == QLatin1Char('+') || text.at(exponent) == QLatin1Char('-')))
            ++exponent;
        if (isDigit(exponent))
            at = skipDigits(exponent);
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(QStringView(text).mid(start, at - start), &ok);
    constexpr qint32 kLargest = std::numeric_limits<qint32>::max();
    constexpr qint32 kSmallest = std::numeric_limits<qint32>::min();
    if (!ok) // out of double's range: only the sign is left to go by
        return text.at(start) == QLatin1Char('-') ? kSmallest : kLargest;
    if (value >= double(kLargest))
        return kLargest;
    if (value <= double(kSmallest))
        return kSmallest;
    return static_cast<qint32>(value);
}

// Qt's parser and its DOM spend time that grows with the square of an
// element's attributes and of the nesting depth, and a document type's
// entities and attribute defaults multiply what a short body turns into: a
// hostile feed far below the size bound could hold the program for hours or
// fill the memory. An appcast needs none of that, so a body with a document
// type, deeper nesting or more attributes on one element than these bounds is
// not read, nor one in an encoding other than an ASCII-compatible one. The
// scan follows the markup as the parser will; where a body is
// not well-formed the parser stops at the fault before any unchecked markup.
constexpr int kMaximumDepth = 128;
constexpr int kMaximumAttributes = 64;

bool withinParserBounds(QByteArrayView body)
{
    // The scan reads markup as ASCII bytes. A body in UTF-16 or UTF-32 (the
    // only ones with NUL bytes: XML has no NUL character) would slip past it.
    if (body.contains('\0'))
        return false;
    const qsizetype size = body.size();
    int depth = 0;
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
        } else if (rest.startsWith("<!")) {
            return false; // a document type: entities and attribute defaults
        } else if (rest.startsWith("<?")) {
            at = skipPast(at + 2, "?>");
        } else if (rest.startsWith("</")) {
            --depth;
            at = skipPast(at + 2, ">");
        } else {
            // A start tag: its attribute values are quoted and hold no '<'.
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
                    if (++attributes > kMaximumAttributes)
                        return false;
                } else if (c == '>') {
                    break;
                }
            }
            if (i < size && body.at(i - 1) != '/' && ++depth > kMaximumDepth)
                return false;
            at = i;
        }
    }
    return true;
}

// Walks one level: the children with the wanted local name, in document order,
// until one of them offered an update.
template <typename Walk>
bool walkChildren(const QDomNode &parent, QLatin1StringView wanted, Walk walk)
{
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && localNameOf(child) == wanted && walk(child.toElement()))
            return true;
    }
    return false;
}

} // namespace

void GotXML(const QByteArray &body)
{
    Module &values = module();
    // An update offered for an earlier feed says nothing of this one: left
    // standing, it would keep a user-asked check of a feed that does not
    // parse from answering at all.
    values.FoundUpdate = false;
    QDomDocument document;
    // Qt's parser never fetches an external entity or DTD.
    if (withinParserBounds(body) && document.setContent(body, true /* namespace processing */)) {
        values.FoundCurrentVersion = false;
        if (WalkXML(document))
            return;
    }
    if (values.Manually && !values.FoundUpdate) {
        MessageBox::current().show(values.FoundCurrentVersion ? kYouhavethecurrentversion.text()
                                                              : kFailedToFindUpdate.text());
    }
}

bool WalkXML(const QDomDocument &document)
{
    return walkChildren(document, QLatin1StringView("rss"), WalkRSS);
}

bool WalkRSS(const QDomElement &rss)
{
    return walkChildren(rss, QLatin1StringView("channel"), WalkChannel);
}

bool WalkChannel(const QDomElement &channel)
{
    return walkChildren(channel, QLatin1StringView("item"), walkItem);
}

bool walkItem(const QDomElement &item)
{
    const QDomElement enclosure = FindChild(item, QStringLiteral("enclosure"));
    const QDomElement pubDate = FindChild(item, QStringLiteral("pubDate"));
    const QDomElement title = FindChild(item, QStringLiteral("title"));
    // The texts of the date and the title are not used; an item without
    // either, or without an enclosure, is passed over.
    if (pubDate.isNull() || title.isNull() || enclosure.isNull())
        return false;
    const QString notes = FindDescriptionURL(item);

    const QString url = attributeAsWritten(enclosure, QLatin1StringView("urlWin32"));
    const QString version = attributeAsWritten(enclosure, QLatin1StringView("sparkle:version"));
    const qint32 length =
        leadingNumberAsInt32(attributeAsWritten(enclosure, QLatin1StringView("lengthWin32")));
    const QString checksum = attributeAsWritten(enclosure, QLatin1StringView("MD5Win32"));

    Module &values = module();
    const QString running = AppInfo::current().shortVersion();
    if (running == version) {
        values.FoundCurrentVersion = true;
        return false;
    }
    if (VersionIsNewer(running, version) && VersionIsNewer(LastUpdateVersion(), version)) {
        values.FoundUpdate = true;
        // Stored first, so the version counts as offered whatever the window does.
        setLastUpdateVersion(version);
        UpdateWindow::instance()->Init(version, notes, url, length, checksum);
        return true;
    }
    return false;
}

QDomElement FindChild(const QDomElement &element, const QString &name)
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && localNameOf(child) == name)
            return child.toElement();
    }
    return {};
}

QString GetTextChild(const QDomElement &element)
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // A CDATA section is a text node to Qt too, but not text to the feed.
        if (child.isCDATASection())
            continue;
        if (child.isText())
            return child.nodeValue();
    }
    return {};
}

QString FindDescriptionURL(const QDomElement &item)
{
    const QString wanted = kLanguage.text();
    QString fallback;
    for (QDomNode child = item.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isElement() || localNameOf(child) != QLatin1StringView("releaseNotesLink"))
            continue;
        const QDomElement link = child.toElement();
        const QString language = attributeAsWritten(link, QLatin1StringView("xml:lang"));
        if (language.isEmpty() || language == wanted)
            return GetTextChild(link);
        if (fallback.isEmpty())
            fallback = GetTextChild(link);
    }
    return fallback;
}

} // namespace UpdaterEngine
