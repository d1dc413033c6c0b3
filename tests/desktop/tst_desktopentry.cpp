// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/CommandLine.h"
#include "desktop/DesktopTexts.h"

#include <QFile>
#include <QMap>
#include <QTest>
#include <QTranslator>

namespace {

using Group = QMap<QString, QString>;

// The groups of a desktop entry, by name, each as its keys and values. The
// entry uses no escapes, so values are taken as they stand.
QMap<QString, Group> readEntry(const QString &path)
{
    QMap<QString, Group> groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    Group *group = nullptr;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = &groups[line.mid(1, line.size() - 2)];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (group && equals > 0)
            group->insert(line.left(equals), line.mid(equals + 1));
    }
    return groups;
}

// An Exec line as arguments. The entry's lines need none of the quoting rules
// of the desktop entry format; a line that would is reported, not guessed at.
QStringList execArguments(const QString &exec)
{
    for (const QChar special : {QLatin1Char('"'), QLatin1Char('%'), QLatin1Char('\\')})
        if (exec.contains(special))
            return {};
    return exec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList listOf(const QString &value)
{
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

const QString kMainGroup = QStringLiteral("Desktop Entry");

} // namespace

class TestDesktopEntry : public QObject
{
    Q_OBJECT

    QMap<QString, Group> entry_;

private slots:
    void initTestCase()
    {
        entry_ = readEntry(QStringLiteral(TAVIMO_DESKTOP_ENTRY));
        QVERIFY2(entry_.contains(kMainGroup), TAVIMO_DESKTOP_ENTRY);
    }

    // Each quick start of the launcher starts a count of its length at once,
    // through the same program and the program's own option parser.
    void quickStartStartsItsCount_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("minutes");
        QTest::newRow("1 minute") << "start-1-minute" << 1;
        QTest::newRow("5 minutes") << "start-5-minutes" << 5;
        QTest::newRow("25 minutes") << "start-25-minutes" << 25;
    }
    void quickStartStartsItsCount()
    {
        QFETCH(QString, action);
        QFETCH(int, minutes);
        const Group main = entry_.value(kMainGroup);
        QVERIFY2(listOf(main.value(QStringLiteral("Actions"))).contains(action),
                 qPrintable(main.value(QStringLiteral("Actions"))));
        const Group group = entry_.value(QStringLiteral("Desktop Action ") + action);
        const QStringList arguments = execArguments(group.value(QStringLiteral("Exec")));
        QVERIFY2(!arguments.isEmpty(), qPrintable(group.value(QStringLiteral("Exec"))));
        QCOMPARE(arguments.constFirst(),
                 execArguments(main.value(QStringLiteral("Exec"))).constFirst());

        const CommandLine options = CommandLine::parse(arguments);
        QCOMPARE(options.outcome, CommandLine::Outcome::Run);
        App app;
        options.applyTo(app);
        QCOMPARE(app.CurrentMinutes, minutes);
        QCOMPARE(app.CurrentSeconds, 0);
        QVERIFY(app.StartAfterSplash);

        // Named in each of the program's languages.
        const QString name = group.value(QStringLiteral("Name"));
        QVERIFY(!name.isEmpty());
        for (const char *language : {"de", "fr"}) {
            const QString translated = group.value(QStringLiteral("Name[%1]").arg(language));
            QVERIFY2(!translated.isEmpty() && translated != name, language);
            QVERIFY2(translated.contains(QString::number(minutes)), qPrintable(translated));
        }
    }

    // Actions lists exactly the action groups there are.
    void everyActionIsListed()
    {
        QStringList groups;
        for (const QString &name : entry_.keys())
            if (name.startsWith(QLatin1String("Desktop Action ")))
                groups << name.mid(15);
        QStringList listed = listOf(entry_.value(kMainGroup).value(QStringLiteral("Actions")));
        groups.sort();
        listed.sort();
        QCOMPARE(listed, groups);
    }

    // The entry's translations are the program's: what lrelease made of
    // translations/*.ts for the DesktopEntry texts.
    void textsCarryTheProgramsTranslations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
    }
    void textsCarryTheProgramsTranslations()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("tavimo_%1").arg(language),
                                QStringLiteral(TAVIMO_TRANSLATIONS_DIR)));
        for (const char *text : DesktopTexts::kEntry) {
            const QString english = QString::fromUtf8(text);
            const QString expected = translator.translate("DesktopEntry", text);
            QVERIFY2(!expected.isEmpty() && expected != english, text);
            int found = 0;
            for (const Group &group : std::as_const(entry_)) {
                for (auto it = group.cbegin(); it != group.cend(); ++it) {
                    if (it.key().contains(QLatin1Char('[')) || it.value() != english)
                        continue;
                    ++found;
                    QCOMPARE(group.value(QStringLiteral("%1[%2]").arg(it.key(), language)),
                             expected);
                }
            }
            QVERIFY2(found > 0, text);
        }
    }
};

QTEST_MAIN(TestDesktopEntry)
#include "tst_desktopentry.moc"
