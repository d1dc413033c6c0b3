#include "App.h"
#include "FakeSoundLoader.h"
#include "FakeTickClock.h"
#include "FixtureSounds.h"
#include "SessionBus.h"
#include "SoundCatalogue.h"
#include "WinTavimo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

QStringList *messages = nullptr;

void record(QtMsgType, const QMessageLogContext &, const QString &text)
{
    messages->append(text);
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

        QStringList said;
        messages = &said;
        const QtMessageHandler previous = qInstallMessageHandler(record);
        for (int count = 0; count < 2; ++count) {
            window->StartButton->click();
            clock.runDue();
            for (int guard = 0; window->MinuteThread->isRunning() && guard < 10'000; ++guard)
                clock.advance(1);
            QTest::qWait(100);
        }
        qInstallMessageHandler(previous);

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
