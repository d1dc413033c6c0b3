// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any command line (arguments separated by NUL bytes) is read without a
// crash: a mistake is one line of text, help starts with the usage, and a
// count is given only by an argument that names its option and is a number.
#include "app/core/CommandLine.h"
#include "platform/common/Val.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList arguments = text.split(QChar(0));
    arguments.prepend(QStringLiteral("tavimo"));

    const CommandLine result = CommandLine::parse(arguments);
    switch (result.outcome) {
    case CommandLine::Outcome::Fail:
        if (result.text.isEmpty() || result.text.contains(QLatin1Char('\n')))
            std::abort();
        break;
    case CommandLine::Outcome::ShowHelp:
        if (!result.text.startsWith(QLatin1String("Usage: tavimo [options]\n")))
            std::abort();
        break;
    case CommandLine::Outcome::ShowVersion:
        if (!result.text.endsWith(QLatin1Char('\n')))
            std::abort();
        break;
    case CommandLine::Outcome::Run:
        // Both parts of the count or neither, only when one was given, and
        // never negative.
        if (result.minutes.has_value() != result.seconds.has_value())
            std::abort();
        if (result.minutes && ((!text.contains(QLatin1String("minutes")) &&
                                !text.contains(QLatin1String("seconds"))) ||
                               *result.minutes < 0 || *result.seconds < 0))
            std::abort();
        break;
    }

    // A number by the rule is read the same with white space around it.
    for (const QString &argument : std::as_const(arguments))
        if (CommandLine::isNumber(argument) &&
            TruncateToInt32(Val(argument)) !=
                TruncateToInt32(Val(QLatin1Char(' ') + argument.trimmed())))
            std::abort();
    return 0;
}
