// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "platform/sound/Sound.h"
#include "tests/support/CountRig.h"
#include "tests/support/FixtureSounds.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Every warning of the program and of Qt about sound, whatever its category
// (the offscreen platform has warnings of its own about windows).
QStringList messages;

void record(QtMsgType type, const QMessageLogContext & /*context*/, const QString &message)
{
    static const QRegularExpression aboutSound(QStringLiteral("audio|sound|pulse"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(aboutSound))
        messages.append(message);
}

} // namespace

// A count with the system's own sound loader on real WAV files, on a system
// whose sound server is not there (PULSE_SERVER names no socket): Qt
// Multimedia finds no output device.
class TestCountNoSound : public QObject
{
    Q_OBJECT

private slots:
    void oneLineForTheWholeCount()
    {
        FixtureSounds sounds({QStringLiteral("Clock Tick"), QStringLiteral("Heart Monitor Beep"),
                              QStringLiteral("Aooga Horn")});
        CountRig rig(sounds);
        Seam<SoundLoader>::Override useSystemLoader(SoundLoader::system());
        rig.openWindow();
        rig.setLength(12);

        messages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(record);
        QStringList shown;
        rig.start();
        runCountToItsEnd(rig.clock, *rig.window, [&] {
            QCoreApplication::processEvents();
            if (const QString text = rig.window->SecondsLeft->text();
                !text.isEmpty() && (shown.isEmpty() || shown.last() != text))
                shown.append(text);
        });
        // Sounds still play afterwards, as a preview in Preferences would.
        rig.app.PlaySound(QStringLiteral("Aooga Horn"));
        QCoreApplication::processEvents();
        qInstallMessageHandler(previous);

        // The count ran as it does with sound: 12s down to 0s, then Start.
        QCOMPARE(shown.size(), 13);
        QCOMPARE(shown.first(), QStringLiteral("12s"));
        QCOMPARE(shown.last(), QStringLiteral("0s"));
        QVERIFY(!rig.window->MinuteThread->isRunning());
        QCOMPARE(rig.window->StartButton->text(), QStringLiteral("Start"));
        // One line for 13 ticks, the warning and two buzzers.
        QVERIFY2(messages.size() == 1, qPrintable(messages.join(QLatin1Char('\n'))));
        QCOMPARE(messages, QStringList{QStringLiteral(
                               "No sound device: sounds stay silent until one appears.")});
    }
};

QTEST_MAIN(TestCountNoSound)
#include "tst_countnosound.moc"
