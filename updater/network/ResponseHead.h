// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// The head of an HTTP answer, taken line by line as it arrives (each line
// with its line end, as curl hands them over), held to bounds on the number
// of header lines and the bytes of the head while it comes. Interim answers
// (1xx) are passed over; lines after the head (a chunked body's trailers)
// still count towards its bytes.
class ResponseHead
{
public:
    using Header = QPair<QByteArray, QByteArray>;

    enum class Step {
        More,      // the line was taken; more to come
        Complete,  // the line ended the head
        TooLarge,  // past a bound: nothing more is taken
        Malformed, // not an HTTP status line where one must be
    };

    ResponseHead(qsizetype maximumHeaderCount, qint64 maximumBytes);

    Step take(const QByteArray &line);

    bool isComplete() const { return complete_; }
    int status() const { return status_; }
    const QList<Header> &headers() const { return headers_; }
    // The first value of the header `lowerCaseName`, empty if there is none.
    QByteArray value(const QByteArray &lowerCaseName) const;
    // The Content-Length, -1 if there is none or it is not a number.
    qint64 contentLength() const;

private:
    qsizetype maximumHeaderCount_;
    qint64 maximumBytes_;
    qint64 bytes_ = 0;
    qsizetype lines_ = 0;
    int status_ = 0;
    bool awaitingStatus_ = true;
    bool complete_ = false;
    bool refused_ = false;
    QList<Header> headers_;
};
