// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/SoundCatalogue.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/SessionBus.h"
#include "tests/support/CountRig.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FixtureSounds.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <signal.h>

namespace {

QStringList *messages = nullptr;

void record(QtMsgType, const QMessageLogContext &, const QString &text)
{
    messages->append(text);
}

// The processes, other than this one, whose environment holds `marker`: those
// this program started, with their descendants, as long as they run. They are
// ended, so that a failing run leaves nothing behind.
QStringList processesWith(const QByteArray &marker)
{
    QStringList found;
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &id : ids) {
        if (id == self || id.toInt() == 0)
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(id));
        if (!environment.open(QIODevice::ReadOnly) || !environment.readAll().contains(marker))
            continue;
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(id));
        command.open(QIODevice::ReadOnly);
        found.append(QString::fromLocal8Bit(command.readAll().replace('\0', ' ')));
        ::kill(id.toInt(), SIGTERM);
    }
    return found;
}

} // namespace

// Run where there is no session bus at all: the count goes on as always, and
// nothing is said about the missing bus.
class TestCountNotifierNoBus : public QObject
{
    Q_OBJECT

private slots:
    void countEndsAsAlways()
    {
        QGuiApplication::setDesktopFileName(QStringLiteral("example.orvane.Tavimo"));
        FixtureSounds sounds(SoundCatalogue::names());
        FakeTickClock clock;
        FakeSoundLoader loader;
        const Seam<TickClock>::Override useClock(clock);
        const Seam<ResourceFolder>::Override useSounds(sounds);
        const Seam<SoundLoader>::Override useLoader(loader);
        App app;
        app.CurrentMinutes = 0;
        app.CurrentSeconds = 2;
        const QPointer<WinTavimo> window = WinTavimo::instance();
        QLabel other(QStringLiteral("another program"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        // Children inherit it: a bus daemon launched for us would carry it.
        const QByteArray marker =
            "TAVIMO_TEST_MARKER=" + QByteArray::number(QCoreApplication::applicationPid());
        qputenv("TAVIMO_TEST_MARKER", marker.mid(marker.indexOf('=') + 1));

        QStringList said;
        messages = &said;
        const QtMessageHandler previous = qInstallMessageHandler(record);
        for (int count = 0; count < 2; ++count) {
            window->StartButton->click();
            runCountToItsEnd(clock, *window, {}, 10'000);
            QTest::qWait(100);
        }
        qInstallMessageHandler(previous);

        const QStringList started = processesWith(marker);
        QCOMPARE(started, QStringList());
        QVERIFY(!SessionBus::system().connection().isConnected());
        QCOMPARE(said, QStringList());
        QCOMPARE(window->StartButton->text(), QStringLiteral("Start"));
        QCOMPARE(window->SecondsLeft->text(), QString());
        QCOMPARE(loader.events.count(QStringLiteral("+Aooga Horn")), 2);
        delete window;
    }
};

QTEST_MAIN(TestCountNotifierNoBus)
#include "tst_countnotifier_nobus.moc"
