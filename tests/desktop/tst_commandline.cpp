// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/CommandLine.h"
#include "platform/common/BuildConfig.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <limits>

using Outcome = CommandLine::Outcome;
// Registers Outcome with the meta-type system, so QTest data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(CommandLine::Outcome)

namespace {
// Marks an option the parse left empty, so a data row can hold it as a plain qint32. The parser
// refuses every negative value, so this value never matches a real count.
constexpr qint32 kUnset = std::numeric_limits<qint32>::min();

// Lets a parsed std::optional be compared with a qint32 data column: an empty optional reads as
// kUnset.
qint32 orUnset(const std::optional<qint32> &value)
{
    return value.value_or(kUnset);
}
} // namespace

// Covers CommandLine::parse on argument lists, applyTo on an App, and the built program started as
// a child process with no display.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the arguments, the expected outcome, the minutes and seconds (kUnset when not
    // given), the start flag, and pieces of text the result must contain.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<qint32>("minutes");
        QTest::addColumn<qint32>("seconds");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QStringList>("textContains");
        // The defaults let a short row mean a plain result: no count set, no start and no text
        // required.
        const auto row = [](const char *name, QStringList arguments, Outcome outcome,
                            qint32 minutes = kUnset, qint32 seconds = kUnset, bool start = false,
                            QStringList text = {}) {
            QTest::newRow(name) << arguments << outcome << minutes << seconds << start << text;
        };
        row("nothing", {}, Outcome::Run);
        // One option given alone sets the other to zero.
        row("minutes alone: zero seconds", {"--minutes", "5"}, Outcome::Run, 5, 0);
        row("minutes with =", {"--minutes=12"}, Outcome::Run, 12, 0);
        // "2.9" yields 2, so a fraction is cut off, not rounded.
        row("fraction dropped", {"--minutes", "2.9"}, Outcome::Run, 2, 0);
        row("seconds alone: zero minutes", {"--seconds", "5"}, Outcome::Run, 0, 5);
        row("exponent", {"--seconds", "1e2"}, Outcome::Run, 0, 100);
        row("white space around", {"--seconds", " 7 "}, Outcome::Run, 0, 7);
        row("the largest value", {"--seconds", "2147483647"}, Outcome::Run, 0,
            std::numeric_limits<qint32>::max());
        // "-0" is accepted as zero, while "-1" in the next row is refused.
        row("minus zero is zero", {"--minutes", "-0"}, Outcome::Run, 0, 0);
        row("negative refused", {"--minutes", "-1"}, Outcome::Fail, kUnset, kUnset, false,
            {"minutes", "'-1'", "out of range (0 to 2147483647)"});
        row("negative fraction refused", {"--seconds", "-0.5"}, Outcome::Fail, kUnset, kUnset,
            false, {"seconds", "'-0.5'", "out of range"});
        // 2147483648 is one past the largest qint32, so it is refused rather than wrapped.
        row("one past the largest refused", {"--seconds", "2147483648"}, Outcome::Fail, kUnset,
            kUnset, false, {"seconds", "'2147483648'", "out of range"});
        row("far too large refused", {"--minutes", "99999999999"}, Outcome::Fail, kUnset, kUnset,
            false, {"minutes", "out of range"});
        // 1e999 does not fit a double at all, and still gets the same out-of-range message.
        row("beyond a double refused", {"--seconds", "1e999"}, Outcome::Fail, kUnset, kUnset, false,
            {"seconds", "'1e999'", "out of range"});
        row("both and start", {"--minutes", "0", "--seconds", "90", "--start"}, Outcome::Run, 0, 90,
            true);
        // When an option is repeated, the last value counts.
        row("the last of a repeated option", {"--minutes", "1", "--minutes", "3"}, Outcome::Run, 3,
            0);
        // Options that Qt itself handles go through with outcome Run instead of failing as
        // unknown.
        row("Qt's own options pass", {"-platform", "offscreen", "-style", "fusion", "--start"},
            Outcome::Run, kUnset, kUnset, true);
        row("letters", {"--minutes", "abc"}, Outcome::Fail, kUnset, kUnset, false,
            {"minutes", "'abc'"});
        row("number then letters", {"--seconds", "5s"}, Outcome::Fail, kUnset, kUnset, false,
            {"seconds", "'5s'"});
        row("empty value", {"--minutes="}, Outcome::Fail, kUnset, kUnset, false, {"minutes"});
        row("exponent without digits", {"--seconds", "5e"}, Outcome::Fail, kUnset, kUnset, false,
            {"seconds"});
        row("missing value", {"--minutes"}, Outcome::Fail, kUnset, kUnset, false, {"minutes"});
        row("unknown option", {"--bogus"}, Outcome::Fail, kUnset, kUnset, false, {"bogus"});
        row("unknown short option", {"-x"}, Outcome::Fail, kUnset, kUnset, false, {"'x'"});
        // The newline appears escaped as the two characters \n, which keeps the failure text on
        // one line (checked in parse).
        row("newline in an unknown option stays one line", {"--bo\ngus"}, Outcome::Fail, kUnset,
            kUnset, false, {"bo\\ngus"});
        row("control character in a value", {"--minutes", "1\r2"}, Outcome::Fail, kUnset, kUnset,
            false, {"1\\u000d2"});
        row("stray argument", {"file.txt"}, Outcome::Fail, kUnset, kUnset, false, {"file.txt"});
        row("help", {"--help"}, Outcome::ShowHelp, kUnset, kUnset, false,
            {"Usage: tavimo", "--minutes <N>", "--seconds <N>", "--start", "--version",
             "The count is 1 minute unless", "the other is 0", "(minutes 0 unless",
             "(seconds 0 unless"});
        // Help wins even when an earlier value is bad.
        row("help beats a bad value", {"--minutes", "x", "-h"}, Outcome::ShowHelp, kUnset, kUnset,
            false, {"--minutes <N>"});
        row("version", {"--version"}, Outcome::ShowVersion, kUnset, kUnset, false,
            {QStringLiteral("%1 %2\n").arg(QString::fromUtf8(BuildConfig::kApplicationName),
                                           QString::fromUtf8(BuildConfig::kShortVersion))});
    }
    // Puts a program path in front, because the first argument is taken as the program's name and
    // is not parsed as an option.
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Outcome, outcome);
        QFETCH(qint32, minutes);
        QFETCH(qint32, seconds);
        QFETCH(bool, start);
        QFETCH(QStringList, textContains);
        const CommandLine result =
            CommandLine::parse(QStringList{QStringLiteral("/usr/bin/tavimo")} + arguments);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(orUnset(result.minutes), minutes);
        QCOMPARE(orUnset(result.seconds), seconds);
        QCOMPARE(result.start, start);
        for (const QString &part : textContains)
            QVERIFY2(result.text.contains(part), qPrintable(result.text));
        // Holds for every Fail row: a failure message is a single line.
        if (outcome == Outcome::Fail)
            QVERIFY2(!result.text.contains(QLatin1Char('\n')), qPrintable(result.text));
    }

    // --help-all lists Qt's options (--help does not), and every option it
    // lists is one the program accepts.
    void helpAllListsQtOptions()
    {
        const CommandLine helpResult =
            CommandLine::parse({QStringLiteral("tavimo"), QStringLiteral("--help")});
        const CommandLine helpAllResult =
            CommandLine::parse({QStringLiteral("tavimo"), QStringLiteral("--help-all")});
        QCOMPARE(helpResult.outcome, Outcome::ShowHelp);
        QCOMPARE(helpAllResult.outcome, Outcome::ShowHelp);
        const QString &help = helpResult.text;
        const QString &helpAll = helpAllResult.text;
        // Section 0 is the help text up to its first blank line. --help-all must open with that
        // same text.
        QVERIFY2(helpAll.startsWith(help.section(QStringLiteral("\n\n"), 0, 0)),
                 qPrintable(helpAll));
        for (const char *qtOption : {"--platform <name[:options]>", "--style <name>", "--reverse",
                                     "--qwindowgeometry <geometry>", "--display <name>"}) {
            QVERIFY2(helpAll.contains(QLatin1String(qtOption)), qtOption);
            // Plain help must not name the option at all. For example, "--platform" alone must be
            // absent, not just its placeholder.
            QVERIFY2(!help.contains(QString::fromLatin1(qtOption).section(QLatin1Char(' '), 0, 0)),
                     qtOption);
        }

        // Each "--name [<value>]" of the list, as Qt takes it: one dash.
        static const QRegularExpression optionLine(
            QStringLiteral(R"(^\s+(?:-\w, )*--([\w-]+)(?: <([^>]+)>)?)"),
            QRegularExpression::MultilineOption);
        int listed = 0;
        // The counter goes up for each matched line, including the help and version lines that are
        // skipped.
        for (auto match = optionLine.globalMatch(helpAll); match.hasNext(); ++listed) {
            const auto found = match.next();
            const QString name = found.captured(1);
            if (name.startsWith(QLatin1String("help")) || name == QLatin1String("version"))
                continue;
            QStringList arguments{QStringLiteral("tavimo"), QLatin1Char('-') + name};
            // An option with a value placeholder gets "1" as its value, so the parse does not fail
            // for a missing value.
            if (found.hasCaptured(2))
                arguments << QStringLiteral("1");
            const CommandLine result = CommandLine::parse(arguments);
            QVERIFY2(result.outcome == Outcome::Run, qPrintable(arguments.join(QLatin1Char(' ')) +
                                                                QLatin1String(": ") + result.text));
        }
        // Without this check, a pattern that matched nothing would let the loop pass without
        // checking any option.
        QVERIFY2(listed > 20, qPrintable(helpAll));
    }

    void appliesTheCountAndTheStart()
    {
        App app;
        const CommandLine options =
            CommandLine::parse({QStringLiteral("tavimo"), QStringLiteral("--seconds"),
                                QStringLiteral("45"), QStringLiteral("--start")});
        options.applyTo(app);
        QCOMPARE(app.CurrentMinutes, 0); // seconds alone: no minutes
        QCOMPARE(app.CurrentSeconds, 45);
        QVERIFY(app.StartAfterSplash);
    }

    // The App defaults stay as they are: 1 minute, 0 seconds, no start.
    void withoutOptionsTheDefaultsStay()
    {
        App app;
        CommandLine::parse({QStringLiteral("tavimo")}).applyTo(app);
        QCOMPARE(app.CurrentMinutes, 1);
        QCOMPARE(app.CurrentSeconds, 0);
        QVERIFY(!app.StartAfterSplash);
    }

    // What a user types, what the program answers (its exit status) and how
    // long the count it opens with is, in seconds (-1: no count, it exits).
    void countLength_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<qint64>("length");
        // Each length is minutes times 60 plus seconds, and -1 when the outcome is not Run.
        const auto row = [](const char *name, QStringList arguments, int exitStatus,
                            qint64 length) {
            QTest::newRow(name) << arguments << exitStatus << length;
        };
        row("nothing: the default minute", {}, 0, 60);
        row("start alone", {"--start"}, 0, 60);
        row("seconds alone", {"--seconds", "5", "--start"}, 0, 5);
        row("minutes alone", {"--minutes", "3"}, 0, 180);
        row("both", {"--minutes", "2", "--seconds", "30"}, 0, 150);
        // Seconds above 59 are not carried over or refused: 1 minute plus 90 seconds gives 60 + 90
        // = 150.
        row("seconds above 59 add", {"--minutes", "1", "--seconds", "90"}, 0, 150);
        row("zero seconds", {"--seconds", "0"}, 0, 0);
        row("the largest of both", {"--minutes", "2147483647", "--seconds", "2147483647"}, 0,
            2147483647LL * 61);
        row("negative minutes", {"--minutes", "-3", "--start"}, 2, -1);
        row("negative seconds beside good minutes", {"--minutes", "1", "--seconds", "-1"}, 2, -1);
        row("too many seconds", {"--seconds", "99999999999"}, 2, -1);
        row("not a number", {"--minutes", "ten"}, 2, -1);
        // Help exits with status 0 but opens no count, even with a valid count given.
        row("help", {"--help", "--seconds", "5"}, 0, -1);
    }
    void countLength()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitStatus);
        QFETCH(qint64, length);
        const CommandLine options =
            CommandLine::parse(QStringList{QStringLiteral("tavimo")} + arguments);
        const bool runs = options.outcome == Outcome::Run;
        // The status a failure would end with. The rows expect it to equal 2 for Fail and 0
        // otherwise.
        const int status = options.outcome == Outcome::Fail ? CommandLine::kUsageError : 0;
        QCOMPARE(status, exitStatus);
        // Help, version and failure all end before any count, which the rows write as -1.
        if (!runs) {
            QCOMPARE(-1, length);
            return;
        }
        App app;
        options.applyTo(app);
        // The cast to qint64 comes before the multiply, so the largest row does not overflow.
        QCOMPARE(qint64(app.CurrentMinutes) * 60 + app.CurrentSeconds, length);
    }

    // The real program, with no display at all: it would abort if it tried to
    // open one, so these also show that no window was attempted.
    void theProgramAnswersBeforeAnyWindow_data()
    {
        // On success, `out` need only appear in standard output. On failure, `error` must equal
        // standard error exactly.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("error");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--minutes <N>" << QString();
        QTest::newRow("help with Qt's options")
            << QStringList{"--help-all"} << 0 << "--platform <name[:options]>" << QString();
        QTest::newRow("version") << QStringList{"-v"} << 0
                                 << QStringLiteral("Tavimo %1\n").arg(BuildConfig::kShortVersion)
                                 << QString();
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QString()
                                        << "tavimo: Unknown option 'frobnicate'.\n";
        QTest::newRow("not a number")
            << QStringList{"--minutes", "ten"} << 2 << QString()
            << "tavimo: Value 'ten' of option 'minutes' is not a number.\n";
        QTest::newRow("negative")
            << QStringList{"--minutes", "-3", "--start"} << 2 << QString()
            << "tavimo: Value '-3' of option 'minutes' is out of range (0 to 2147483647).\n";
        QTest::newRow("too large")
            << QStringList{"--seconds", "99999999999"} << 2 << QString()
            << "tavimo: Value '99999999999' of option 'seconds' is out of range (0 to "
               "2147483647).\n";
    }
    void theProgramAnswersBeforeAnyWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, error);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With no display variables and no forced platform, any attempt to open a window would
        // abort the child, so a clean exit shows none was tried.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        // A windowed program on Windows shows the parser's answer in a message
        // box unless told to write it out.
        environment.insert(QStringLiteral("QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES"),
                           QStringLiteral("1"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TAVIMO_EXECUTABLE), arguments);
        // Fails after 30 seconds if the program never finishes, for example while waiting on a
        // window.
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // Windows ends each line written in text mode with CR LF.
        const QString stdOut = QString::fromLocal8Bit(program.readAllStandardOutput())
                                   .replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QString stdErr = QString::fromLocal8Bit(program.readAllStandardError())
                                   .replace(QLatin1String("\r\n"), QLatin1String("\n"));
        // Success means standard error is empty. Failure means nothing at all was written to
        // standard output.
        if (exitCode == 0) {
            QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
            QCOMPARE(stdErr, QString());
        } else {
            QCOMPARE(stdOut, QString());
            QCOMPARE(stdErr, error);
        }
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
