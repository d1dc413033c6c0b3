// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QTemporaryFile>
#include <QVariant>

#include <cctype>
#include <optional>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One item of the file as QSettings reads it: a logical line (a section
// header or a "key=value", which quotes or a backslash may carry over line
// ends) or a comment, from `start` up to `end`, its line end excluded.
struct Item
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype equals = -1; // of a key line
    bool comment = false;
    // Whatever follows directly would be read as part of it: it ends at the
    // end of the file inside quotes or after a lone backslash.
    bool open = false;
};

// The file's items, by QSettings's rules: white space and line ends between
// them are skipped; a line ends at a line end outside quotes or before a ';'
// outside quotes; a backslash takes the next character (a line end too) as it
// is; a ';' starting a line makes a comment up to the line end.
std::vector<Item> scan(QByteArrayView data, qsizetype from)
{
    std::vector<Item> items;
    qsizetype pos = from;
    const qsizetype size = data.size();
    while (true) {
        while (pos < size && isSpace(data[pos]))
            ++pos;
        if (pos >= size)
            break;
        Item item;
        item.start = pos;
        if (data[pos] == ';') {
            while (pos < size && data[pos] != '\n' && data[pos] != '\r')
                ++pos;
            item.end = pos;
            item.comment = true;
            items.push_back(item);
            continue;
        }
        bool inQuotes = false;
        while (pos < size) {
            const char c = data[pos];
            if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
                break;
            ++pos;
            if (c == '=' && !inQuotes && item.equals < 0) {
                item.equals = pos - 1;
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == '\\') {
                if (pos >= size) {
                    item.open = true;
                } else {
                    const char escaped = data[pos++];
                    if (pos < size && ((escaped == '\n' && data[pos] == '\r') ||
                                       (escaped == '\r' && data[pos] == '\n')))
                        ++pos;
                }
            }
        }
        item.end = pos;
        item.open = item.open || inQuotes;
        items.push_back(item);
    }
    return items;
}

// The section a header names, or nothing for any other item: '[' then a
// name up to ']' or the end.
std::optional<QByteArrayView> sectionOf(QByteArrayView text)
{
    if (!text.startsWith('['))
        return std::nullopt;
    text = text.sliced(1);
    const qsizetype close = text.indexOf(']');
    return (close < 0 ? text : text.first(close)).trimmed();
}

bool isGeneral(QByteArrayView section)
{
    return section.compare("General", Qt::CaseInsensitive) == 0;
}

// A key as QSettings reads it: "%XX" is the character XX, "%UXXXX" the
// UTF-16 unit XXXX, and a backslash a '/'.
QString unescapedKey(QByteArrayView text)
{
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto hex = [&](qsizetype at, qsizetype count) -> std::optional<char16_t> {
            if (at + count > text.size())
                return std::nullopt;
            bool ok = false;
            const uint value = text.sliced(at, count).toByteArray().toUInt(&ok, 16);
            return ok ? std::optional<char16_t>(char16_t(value)) : std::nullopt;
        };
        if (c == '%' && i + 1 < text.size() && text[i + 1] == 'U') {
            if (const auto unit = hex(i + 2, 4)) {
                key += QChar(*unit);
                i += 5;
                continue;
            }
        } else if (c == '%') {
            if (const auto unit = hex(i + 1, 2)) {
                key += QChar(*unit);
                i += 2;
                continue;
            }
        }
        if (c == '\\') {
            key += QLatin1Char('/');
        } else {
            // The rest of a UTF-8 sequence as it is.
            qsizetype run = i + 1;
            while (run < text.size() && text[run] != '%' && text[run] != '\\')
                ++run;
            key += QString::fromUtf8(text.sliced(i, run - i));
            i = run - 1;
        }
    }
    return key;
}

} // namespace

QByteArray IniFile::escaped(const QString &value)
{
    // As QSettings writes text: a leading '@' doubled (it would mark a value
    // of another kind), C escapes for quotes, backslashes and control
    // characters, and quotes around text holding ',', ';' or '=' (a list or a
    // broken line otherwise) or space at either end.
    QByteArray result;
    if (value.startsWith(QLatin1Char('@')))
        result += '@';
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (escapeNextIfHexDigit && u < 0x80 && std::isxdigit(static_cast<int>(u))) {
            result += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (u) {
        case '\0':
            result += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case '\a':
            result += "\\a";
            break;
        case '\b':
            result += "\\b";
            break;
        case '\f':
            result += "\\f";
            break;
        case '\n':
            result += "\\n";
            break;
        case '\r':
            result += "\\r";
            break;
        case '\t':
            result += "\\t";
            break;
        case '\v':
            result += "\\v";
            break;
        case '"':
            result += "\\\"";
            break;
        case '\\':
            result += "\\\\";
            break;
        default:
            // QSettings drops a byte order mark that starts a run of text
            // inside quotes: it goes as an escape too.
            if (u <= 0x1f || u == 0xfeff) {
                result += "\\x" + QByteArray::number(u, 16);
                escapeNextIfHexDigit = true;
            } else {
                // A character beyond the basic plane is two UTF-16 units.
                const qsizetype units = QChar::isHighSurrogate(u) && i + 1 < value.size() &&
                                                value[i + 1].isLowSurrogate()
                                            ? 2
                                            : 1;
                result += QStringView(value).sliced(i, units).toUtf8();
                i += units - 1;
            }
        }
    }
    if (needsQuotes || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' ')))
        result = '"' + result + '"';
    return result;
}

bool IniFile::readsBack(const QByteArray &written, const QString &key, const QString &value)
{
    // Some files QSettings reads in ways no line of ours can take part in
    // (quotes or a backslash carrying over what follows, bytes that are no
    // text): such a file is left as it is rather than written into wrongly.
    if (withValue(written, key, value) != written)
        return false;
    const QVariant read = valueIn(written, key);
    return read.typeId() == QMetaType::QString && read.toString() == value;
}

QVariant IniFile::valueIn(const QByteArray &content, const QString &key)
{
    // QSettings keeps what it read of a file under the file's name and reads
    // it again only when the size or the modification time differ. The copy
    // is given a time made of its content, so that another content of the
    // same size under the same name (a descriptor's number is used again)
    // is never taken for one read before.
    const quint64 hash = qHash(QByteArrayView(content), size_t(0));
    const qint64 milliseconds = qint64(hash % (quint64(1) << 40));
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
#ifdef Q_OS_LINUX
    // An unnamed file in memory, read through its descriptor's name.
    const int fd = ::memfd_create("tavimo-settings", MFD_CLOEXEC);
    if (fd >= 0) {
        const QString name = QStringLiteral("/proc/self/fd/") + QString::number(fd);
        QFile copy;
        bool written = copy.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                       copy.write(content) == content.size() && copy.flush();
        const struct timespec times[2] = {
            {0, UTIME_OMIT}, {time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000}};
        written = written && ::futimens(fd, times) == 0 && QFileInfo::exists(name);
        if (written)
            return QSettings(name, QSettings::IniFormat).value(key);
        if (!copy.isOpen())
            ::close(fd);
        // Without /proc: a named copy, as below.
    }
#endif
    // Unix systems without memfd, and Windows.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/tavimo-settings-XXXXXX"));
    if (!copy.open() || copy.write(content) != content.size() || !copy.flush() ||
        !copy.setFileTime(stamp, QFileDevice::FileModificationTime))
        return {};
    return QSettings(copy.fileName(), QSettings::IniFormat).value(key);
}

QByteArray IniFile::withValue(const QByteArray &content, const QString &key, const QString &value)
{
    const QByteArrayView data(content);
    // New lines end as the file's first line does.
    const qsizetype firstNewline = data.indexOf('\n');
    const QByteArray newline = firstNewline > 0 && data[firstNewline - 1] == '\r' ? "\r\n" : "\n";
    const QByteArray entry = key.toUtf8() + '=' + escaped(value);
    const qsizetype from = data.startsWith("\xef\xbb\xbf") ? 3 : 0; // a UTF-8 mark

    const std::vector<Item> items = scan(data, from);
    std::optional<Item> lastSetting;  // the line QSettings reads the key from
    std::optional<Item> endOfGeneral; // the last item of the first [General]
    bool inGeneral = true;            // items before any header count as [General]
    bool inFirstGeneral = true;
    bool seenGeneral = false;
    for (const Item &item : items) {
        const QByteArrayView text = data.sliced(item.start, item.end - item.start);
        if (item.comment) {
            if (inFirstGeneral)
                endOfGeneral = item;
            continue;
        }
        if (const auto section = sectionOf(text)) {
            // The part before any header is the first [General] if it has items.
            seenGeneral = seenGeneral || endOfGeneral.has_value();
            inGeneral = isGeneral(*section);
            inFirstGeneral = inGeneral && !seenGeneral;
            seenGeneral = seenGeneral || inGeneral;
            if (inFirstGeneral)
                endOfGeneral = item;
            continue;
        }
        if (inFirstGeneral)
            endOfGeneral = item;
        if (inGeneral && item.equals >= 0 &&
            unescapedKey(data.sliced(item.start, item.equals - item.start).trimmed()) == key)
            lastSetting = item;
    }

    QByteArray result = content;
    if (lastSetting) {
        result.replace(lastSetting->start, lastSetting->end - lastSetting->start, entry);
    } else if (endOfGeneral && !endOfGeneral->open) {
        result.insert(endOfGeneral->end, newline + entry);
    } else {
        // At the top, where nothing before can take the new lines in.
        result.insert(from, "[General]" + newline + entry + newline);
    }
    return result;
}
