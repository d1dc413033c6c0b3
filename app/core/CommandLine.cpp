// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "CommandLine.h"

#include "App.h"
#include "platform/common/BuildConfig.h"
#include "platform/common/Val.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The options QGuiApplication and QApplication take for themselves: name,
// value name (none for a switch) and what it does, for --help-all.
struct QtOption
{
    const char *name;
    const char *valueName;
    const char *description;
};
const std::initializer_list<QtOption> kQtOptions = {
    {"platform", "name[:options]", "Qt's platform plug-in: xcb, wayland, offscreen, ..."},
    {"platformpluginpath", "path", "A folder to look for platform plug-ins in."},
    {"platformtheme", "name", "Qt's platform theme plug-in."},
    {"plugin", "name", "An extra plug-in to load, such as an input device."},
    {"qwindowgeometry", "geometry", "The main window's size and place, like 400x300+10+10."},
    {"qwindowicon", "file", "The icon of the windows."},
    {"qwindowtitle", "title", "The title of the first window."},
    {"reverse", nullptr, "Lays the windows out from right to left."},
    {"session", "id", "Restores the session with that id."},
    {"display", "name", "The X display to use (X11 only)."},
    {"geometry", "geometry", "Like -qwindowgeometry (X11 only)."},
    {"title", "title", "Like -qwindowtitle (X11 only)."},
    {"name", "name", "The application's resource name (X11 only)."},
    {"visual", "TrueColor", "Forces an 8-bit TrueColor visual (X11 only)."},
    {"style", "name", "Qt's widget style: fusion, windows, ..."},
    {"stylesheet", "file", "A Qt style sheet for the windows."},
    {"widgetcount", nullptr, "Prints the number of widgets left at the end."},
    {"nograb", nullptr, "Never grabs the mouse or the keyboard."},
    {"dograb", nullptr, "Grabs even where -nograb is implied (X11 only)."},
    {"sync", nullptr, "Talks to the X server synchronously, for debugging (X11 only)."},
};

// `text` on one line: control characters, which an argument may hold, are
// written as escapes so that an error stays a single line.
QString oneLine(const QString &text)
{
    QString line;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            line += QLatin1String("\\n");
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            line += c;
    }
    return line;
}

} // namespace

bool CommandLine::isNumber(const QString &text)
{
    // The text Val reads as a number, all of it.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

namespace {

const QString kMinutes = QStringLiteral("minutes");
const QString kSeconds = QStringLiteral("seconds");
const QString kStart = QStringLiteral("start");

// Every option the program accepts. Qt's own are accepted and left to Qt;
// the help lists them only when `listQtOptions` (--help-all).
void addOptions(QCommandLineParser &parser, bool listQtOptions)
{
    // Qt's options start with one dash and are whole words.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Tavimo counts down minutes and seconds with a clock face and sounds.\n"
        "The count is 1 minute unless --minutes or --seconds is given; given one of\n"
        "them alone, the other is 0. The sounds are always the defaults."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({{kMinutes,
                        QStringLiteral("Sets the minutes of this launch's count (seconds 0 "
                                       "unless --seconds is given)."),
                        QStringLiteral("N")},
                       {kSeconds,
                        QStringLiteral("Sets the seconds of this launch's count (minutes 0 "
                                       "unless --minutes is given)."),
                        QStringLiteral("N")},
                       {kStart, QStringLiteral("Starts the count once the splash has closed.")}});
    for (const QtOption &qtOption : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name),
                                  QString::fromLatin1(qtOption.description));
        if (qtOption.valueName)
            option.setValueName(QString::fromLatin1(qtOption.valueName));
        if (!listQtOptions)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser, false);

    CommandLine result;
    const auto fail = [&result](const QString &message) {
        result.outcome = Outcome::Fail;
        result.text = oneLine(message);
        return result;
    };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument '%1'.")
                        .arg(parser.positionalArguments().constFirst()));
    // --help-all comes with addHelpOption and lists Qt's options as well.
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    if (helpAll || parser.isSet(QStringLiteral("help"))) {
        result.outcome = Outcome::ShowHelp;
        QCommandLineParser helpParser;
        addOptions(helpParser, helpAll);
        // Qt names the program only once an application object exists.
        const QString program = arguments.isEmpty() ? QStringLiteral("tavimo")
                                                    : QFileInfo(arguments.first()).fileName();
        result.text = QStringLiteral("Usage: %1 [options]\n").arg(program) +
                      helpParser.helpText().section(QLatin1Char('\n'), 1);
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.outcome = Outcome::ShowVersion;
        result.text = QString::fromUtf8(BuildConfig::kApplicationName) + QLatin1Char(' ') +
                      QString::fromUtf8(BuildConfig::kShortVersion) + QLatin1Char('\n');
        return result;
    }
    for (const auto &[option, field] :
         {std::pair{kMinutes, &result.minutes}, std::pair{kSeconds, &result.seconds}}) {
        if (!parser.isSet(option))
            continue;
        const QString value = parser.value(option);
        if (!isNumber(value))
            return fail(
                QStringLiteral("Value '%1' of option '%2' is not a number.").arg(value, option));
        // A count cannot run backwards, and the setting holds no more than
        // this: anything else would be changed silently, so it is refused.
        const double number = Val(value);
        if (!(number >= 0 && number < static_cast<double>(kLargestValue) + 1))
            return fail(QStringLiteral("Value '%1' of option '%2' is out of range (0 to %3).")
                            .arg(value, option)
                            .arg(kLargestValue));
        *field = TruncateToInt32(number);
    }
    // Either part given makes the other zero: "--seconds 5" counts five
    // seconds, not the launch default's minute and five seconds.
    if (result.minutes || result.seconds) {
        result.minutes = result.minutes.value_or(0);
        result.seconds = result.seconds.value_or(0);
    }
    result.start = parser.isSet(kStart);
    return result;
}

void CommandLine::applyTo(App &app) const
{
    if (minutes)
        app.CurrentMinutes = *minutes;
    if (seconds)
        app.CurrentSeconds = *seconds;
    if (start)
        app.StartAfterSplash = true;
}
