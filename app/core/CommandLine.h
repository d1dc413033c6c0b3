// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <limits>
#include <optional>

class App;

// The program's options. Read before the application object exists, so that
// --help, --version and mistakes need no display and open no window.
class CommandLine
{
public:
    enum class Outcome {
        Run,         // go on and start the program
        ShowHelp,    // print `text` to standard output, exit 0
        ShowVersion, // likewise
        Fail,        // print `text` to standard error, exit with kUsageError
    };
    static constexpr int kUsageError = 2;
    // The largest minutes or seconds the count's settings hold.
    static constexpr qint32 kLargestValue = std::numeric_limits<qint32>::max();

    Outcome outcome = Outcome::Run;
    // The help, the version line, or a one-line error naming the option.
    QString text;
    // This launch's count, as the Preferences fields would set it: both or
    // neither (one given alone makes the other 0).
    std::optional<qint32> minutes;
    std::optional<qint32> seconds;
    bool start = false;

    // `arguments` as in main's argv, the program's path first. Qt's own
    // options (-platform, -style, ...) are accepted and left to Qt.
    static CommandLine parse(const QStringList &arguments);

    // Whether `text` is a number under the rule of the Preferences fields and
    // nothing else: an optional sign, digits with an optional point and an
    // optional exponent, with white space around it at most.
    static bool isNumber(const QString &text);

    // Writes the count into the timer settings.
    void applyTo(App &app) const;
};
