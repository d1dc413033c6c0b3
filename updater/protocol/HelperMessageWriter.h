// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "HelperMessage.h"

#include <QByteArray>

// Writes a message as one line of the protocol: a JSON object in Qt's compact
// form (keys in order, no white space), with the protocol's version and the
// message's type, ended by a line feed. That form is the only one the reader
// takes, so each message has exactly one line.
class HelperMessageWriter
{
public:
    // The line of `message`; empty when the message breaks the protocol's
    // rules (HelperProtocol::isValid) or its line would pass its bound. A
    // helper whose rebuilt notes do not fit answers TooLarge instead.
    static QByteArray encode(const HelperMessage &message);
};
