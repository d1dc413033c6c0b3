// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "HelperMessage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <variant>

// Reads the protocol's lines from a stream whose bytes come as they come,
// split anywhere: each line feed ends a line, and each line must be one
// message exactly as HelperMessageWriter writes it, of a type the reader
// was told to expect. The first line that is not ends the stream: the reader
// takes nothing more. A line is refused as soon as it passes the largest
// bound of the expected types, before its end has arrived, so the reader
// never holds more than that bound. (A small message within its fields'
// bounds always fits its own line: HelperMessage.h holds the sum to it.)
class HelperMessageReader
{
public:
    enum class Error {
        None,
        LineTooLong,  // a line passes the bound of every expected type
        Malformed,    // not one JSON object in the writer's form (UTF-8, no white space, ...)
        WrongVersion, // no version, or another than this program's
        UnknownType,  // a type the protocol does not have
        Unexpected,   // a type of the protocol that this reader does not expect
        BadFields,    // a field missing, of another type, out of its bounds, or unknown
        Truncated,    // the stream ended inside a line
    };

    // Expects the messages of `types` (the requests, in the helper; one
    // job's answers, in the timer).
    explicit HelperMessageReader(QList<HelperMessageType> types);

    // The messages that the next bytes of the stream complete, in order;
    // none once the stream has failed.
    QList<HelperMessage> take(QByteArrayView bytes);
    // The stream has ended: a line begun and not ended is Truncated.
    void finish();

    bool hasFailed() const { return error_ != Error::None; }
    Error error() const { return error_; }
    // The bound of a line this reader holds to.
    qsizetype maximumLine() const { return maximumLine_; }
    // Whether part of a line waits for its end.
    bool hasPartialLine() const { return !partial_.isEmpty(); }

    // One line, its line feed taken off, read as a message of any type.
    static std::variant<HelperMessage, Error> decode(QByteArrayView line);

private:
    const QList<HelperMessageType> types_;
    qsizetype maximumLine_ = 0;
    QByteArray partial_;
    Error error_ = Error::None;
};
