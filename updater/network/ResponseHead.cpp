// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ResponseHead.h"

namespace {

// Strips every trailing CR and LF, so "Name: v\r\n" and "Name: v\n" both become "Name: v". A bare
// "\r\n" becomes empty, which take reads as the end of the head.
QByteArray withoutLineEnd(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// "HTTP/1.1 200 OK": the three digits after the version, 0 if there are none.
int statusOf(const QByteArray &line)
{
    if (!line.startsWith("HTTP/"))
        return 0;
    const qsizetype space = line.indexOf(' ');
    // Needs the space and three characters after it. For "HTTP/1.1 200" the space is at 8 and the
    // size is 12 = 8 + 4, so it passes; "HTTP/1.1 20" does not.
    if (space < 0 || line.size() < space + 4)
        return 0;
    const QByteArray digits = line.mid(space + 1, 3);
    for (const char digit : digits)
        if (digit < '0' || digit > '9')
            return 0;
    // Only a space or the line's end may follow the three digits, so "HTTP/1.1 2000" gives 0.
    if (line.size() > space + 4 && line.at(space + 4) != ' ')
        return 0;
    return digits.toInt();
}

} // namespace

ResponseHead::ResponseHead(qsizetype maximumHeaderCount, qint64 maximumBytes)
    : maximumHeaderCount_(maximumHeaderCount), maximumBytes_(maximumBytes)
{}

ResponseHead::Step ResponseHead::take(const QByteArray &line)
{
    // Once refused, every later line is refused at once and is no longer counted.
    if (refused_)
        return Step::TooLarge;
    // Bytes are counted with their line ends and before the completeness check, so trailers after
    // the head still push towards the byte bound.
    bytes_ += line.size();
    if (bytes_ > maximumBytes_) {
        refused_ = true;
        return Step::TooLarge;
    }
    const QByteArray text = withoutLineEnd(line);
    if (complete_)
        return Step::More; // a trailer: counted, not kept
    if (awaitingStatus_) {
        status_ = statusOf(text);
        // Covers the 0 that statusOf gives for a line that is no status line, as well as any
        // number below 100.
        if (status_ < 100)
            return Step::Malformed;
        awaitingStatus_ = false;
        // After an interim answer, the final status line drops the interim headers and their
        // count. Only the final head is kept and bounded by the header count.
        headers_.clear();
        lines_ = 0;
        return Step::More;
    }
    if (text.isEmpty()) {
        // With "HTTP/1.1 100 Continue" followed by an empty line, the status is 100, so the next
        // line must again be a status line.
        if (status_ < 200) {
            awaitingStatus_ = true; // an interim answer: the real head follows
            return Step::More;
        }
        complete_ = true;
        return Step::Complete;
    }
    // Every line counts, kept or not.
    if (++lines_ > maximumHeaderCount_) {
        refused_ = true;
        return Step::TooLarge;
    }
    if ((text.startsWith(' ') || text.startsWith('\t')) && !headers_.isEmpty()) {
        // A folded line goes on with the header before it.
        headers_.last().second += ' ' + text.trimmed();
        return Step::More;
    }
    const qsizetype colon = text.indexOf(':');
    // A line with no colon, or with an empty name such as ":x", is counted but not kept.
    if (colon > 0)
        headers_.append({text.left(colon).trimmed(), text.mid(colon + 1).trimmed()});
    return Step::More;
}

QByteArray ResponseHead::value(const QByteArray &lowerCaseName) const
{
    // Each stored name is lowered before comparing, so "Content-Length" matches "content-length".
    // The first match wins when a header repeats.
    for (const Header &header : headers_)
        if (header.first.toLower() == lowerCaseName)
            return header.second;
    return {};
}

qint64 ResponseHead::contentLength() const
{
    const QByteArray text = value("content-length");
    bool ok = false;
    const qint64 length = text.toLongLong(&ok);
    // An empty value or one with other characters fails toLongLong, and a negative number is
    // refused too. Both give -1.
    return ok && length >= 0 ? length : -1;
}
