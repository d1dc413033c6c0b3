// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The count on its own, without any window (the test has no GUI at all): its
// steps, warning, end and states on a fake tick clock, and its sounds as the
// application object's rules play them.
#include "app/core/App.h"
#include "app/core/SoundCatalogue.h"
#include "countdown/CountSounds.h"
#include "countdown/Countdown.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FixtureSounds.h"

#include <QTest>

#include <limits>
#include <memory>

namespace {

QString stateName(Countdown::State state)
{
    switch (state) {
    case Countdown::State::Idle:
        break;
    case Countdown::State::Running:
        return QStringLiteral("[running]");
    case Countdown::State::Paused:
        return QStringLiteral("[paused]");
    }
    return QStringLiteral("[idle]");
}

// A count on a fake tick clock, with the sounds of the application object's
// rules through a fake loader. Notes, tick by tick, every signal of the count
// and every sound started or stopped: "61: 59, step, +Clock Tick" means that
// 61 ticks after start() the step showing 59 seconds came and the tick began.
class Rig
{
public:
    // The count runs across the wrap-around of the tick counter.
    explicit Rig(FixtureSounds &sounds)
        : clock(std::numeric_limits<qint32>::max() - 1000), useSounds_(sounds)
    {
        loader.lengths = {{"Clock Tick", 20},
                          {"Heart Beat", 70},
                          {"Heart Monitor Beep", 90},
                          {"Aooga Horn", 120}};
        loader.onEvent = [this](const QString &event) { add(event); };
        QObject::connect(&count, &Countdown::started,
                         [this](qint64 length) { add(QStringLiteral("started %1").arg(length)); });
        QObject::connect(&count, &Countdown::secondsLeftChanged, [this](qint64 secondsLeft) {
            QCOMPARE(count.secondsLeft().value_or(-1), secondsLeft);
            add(QString::number(secondsLeft));
        });
        QObject::connect(&count, &Countdown::warning, [this] { add(QStringLiteral("warning")); });
        QObject::connect(&count, &Countdown::step, [this](qint64 secondsLeft, qint64 length) {
            QCOMPARE(length, count.length());
            QCOMPARE(count.secondsLeft().value_or(-1), secondsLeft);
            add(QStringLiteral("step"));
        });
        QObject::connect(&count, &Countdown::ended,
                         [this](qint64 length) { add(QStringLiteral("ended %1").arg(length)); });
        QObject::connect(&count, &Countdown::cleared, [this] { add(QStringLiteral("cleared")); });
        QObject::connect(&count, &Countdown::stateChanged, [this](Countdown::State state) {
            QCOMPARE(state, count.state());
            add(stateName(state));
        });
        // After the log's connections, as the window makes it before its own:
        // the log notes each moment before its sounds.
        countSounds = std::make_unique<CountSounds>(count);
    }

    void start()
    {
        origin_ = clock.ticks();
        count.start();
        clock.runDue();
    }
    // Ticks since start().
    qint32 elapsed() const { return TickClock::ticksBetween(origin_, clock.ticks()); }
    // Runs the event loop's turns up to `tick` ticks after start().
    void runTo(qint32 tick)
    {
        clock.runDue();
        while (elapsed() < tick)
            clock.advance(1);
    }
    void runToEnd(qint32 limit = 100'000)
    {
        clock.runDue();
        for (qint32 tick = 0; count.state() != Countdown::State::Idle && tick < limit; ++tick)
            clock.advance(1);
    }

    FakeTickClock clock;
    FakeSoundLoader loader;
    App app;
    qint64 length = 60;
    Countdown count{[this] { return length; }};
    std::unique_ptr<CountSounds> countSounds;
    QStringList log;

private:
    void add(const QString &event)
    {
        const QString stamp = QString::number(elapsed()) + QStringLiteral(": ");
        if (!log.isEmpty() && log.last().startsWith(stamp))
            log.last() += QStringLiteral(", ") + event;
        else
            log.append(stamp + event);
    }

    Seam<TickClock>::Override useClock_{clock};
    Seam<ResourceFolder>::Override useSounds_;
    Seam<SoundLoader>::Override useLoader_{loader};
    qint32 origin_ = 0;
};

} // namespace

class TestCountdownEngine : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureSounds> sounds_;
    std::unique_ptr<Rig> rig_;

private slots:
    void initTestCase() { sounds_ = std::make_unique<FixtureSounds>(SoundCatalogue::names()); }
    void init() { rig_ = std::make_unique<Rig>(*sounds_); }
    void cleanup() { rig_.reset(); }

    // Steps of 61 ticks from the length down to zero, the warning at ten, the
    // end after the zero step, and the sounds in that order.
    void counts_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("ticker");
        QTest::addColumn<QStringList>("log");
        const QString tick = QStringLiteral("Clock Tick");
        QTest::newRow("length 0") << qint64(0) << tick
                                  << QStringList{"0: [running], started 0, 0, step, +Clock Tick",
                                                 "61: ended 0, -Clock Tick, +Aooga Horn, [idle]"};
        QTest::newRow("negative length") << qint64(-30) << tick
                                         << QStringList{"0: [running], started -30, ended -30, "
                                                        "+Aooga Horn, [idle]"};
        QTest::newRow("length 2") << qint64(2) << tick
                                  << QStringList{"0: [running], started 2, 2, step, +Clock Tick",
                                                 "61: 1, step, +Clock Tick",
                                                 "122: 0, step, +Clock Tick",
                                                 "183: ended 2, -Clock Tick, +Aooga Horn, [idle]"};
        QStringList eleven{"0: [running], started 11, 11, step, +Clock Tick",
                           "61: 10, warning, +Heart Monitor Beep, step", "122: 9, step"};
        for (int n = 8; n >= 0; --n)
            eleven.append(QStringLiteral("%1: %2, step, +Clock Tick").arg((11 - n) * 61).arg(n));
        eleven.append("732: ended 11, -Clock Tick, +Aooga Horn, [idle]");
        QTest::newRow("length 11: the warning at ten holds the ticker back")
            << qint64(11) << tick << eleven;
        QTest::newRow("ticker None")
            << qint64(1) << QStringLiteral("None")
            << QStringList{"0: [running], started 1, 1, step", "61: 0, step",
                           "122: ended 1, +Aooga Horn, [idle]"};
    }
    void counts()
    {
        QFETCH(qint64, length);
        QFETCH(QString, ticker);
        rig_->length = length;
        rig_->app.CurrentTicker = ticker;
        rig_->start();
        rig_->runToEnd();
        QTEST(rig_->log, "log");
        QCOMPARE(rig_->count.state(), Countdown::State::Idle);
        QVERIFY(!rig_->count.thread()->isRunning());
        QVERIFY(!rig_->count.secondsLeft());
        QCOMPARE(rig_->clock.pendingCount(), 0);
    }

    // The length is asked for as each count begins, never during one.
    void lengthReadAtEachStart()
    {
        rig_->length = 1;
        rig_->start();
        rig_->runTo(30);
        rig_->length = 500;
        rig_->runToEnd();
        QCOMPARE(rig_->log.last(),
                 QStringLiteral("122: ended 1, -Clock Tick, +Aooga Horn, [idle]"));
        rig_->log.clear();
        rig_->start();
        QCOMPARE(rig_->log.first(), QStringLiteral("0: [running], started 500, 500, step"));
        QCOMPARE(rig_->count.length(), qint64(500));
    }

    void pauseAndResume_data()
    {
        QTest::addColumn<int>("pauseAt");
        QTest::addColumn<int>("resumeAt");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("long pause: the step ends on resume")
            << 30 << 630
            << QStringList{"0: [running], started 60, 60, step, +Clock Tick", "30: [paused]",
                           "630: [running], 59, step, +Clock Tick", "691: 58, step, +Clock Tick"};
        QTest::newRow("short pause: the step keeps its end")
            << 30 << 40
            << QStringList{"0: [running], started 60, 60, step, +Clock Tick", "30: [paused]",
                           "40: [running]", "61: 59, step, +Clock Tick",
                           "122: 58, step, +Clock Tick"};
    }
    void pauseAndResume()
    {
        QFETCH(int, pauseAt);
        QFETCH(int, resumeAt);
        QFETCH(QStringList, log);
        rig_->start();
        rig_->runTo(pauseAt);
        rig_->count.pause();
        QCOMPARE(rig_->count.state(), Countdown::State::Paused);
        // Pausing twice or starting a paused count changes nothing.
        rig_->count.pause();
        rig_->count.start();
        rig_->runTo(resumeAt);
        rig_->count.resume();
        rig_->runTo(log.last().section(QLatin1Char(':'), 0, 0).toInt());
        QCOMPARE(rig_->log, log);
    }

    // Reset ends a running or paused count at once, silences what still sounds
    // and clears; a reset count never goes on, and the next start is a new one.
    void reset_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void reset()
    {
        QFETCH(bool, paused);
        rig_->length = 2;
        rig_->start();
        rig_->runTo(10);
        if (paused)
            rig_->count.pause();
        rig_->runTo(15);
        rig_->count.reset();
        QCOMPARE(rig_->count.state(), Countdown::State::Idle);
        QVERIFY(!rig_->count.secondsLeft());
        QCOMPARE(rig_->clock.pendingCount(), 0);
        rig_->runTo(1000);
        rig_->count.start();
        rig_->clock.runDue();
        QStringList log{"0: [running], started 2, 2, step, +Clock Tick"};
        if (paused)
            log.append("10: [paused]");
        log << "15: [idle], cleared, -Clock Tick"
            << "1000: [running], started 2, 2, step, +Clock Tick";
        QCOMPARE(rig_->log, log);
    }

    // Reset with no count: no change of state, but the buzzer still sounding
    // stops and whatever showed is cleared.
    void resetWhileIdleStopsTheBuzzer()
    {
        rig_->length = 0;
        rig_->start();
        rig_->runTo(100); // the buzzer started at 61 and plays 120 ticks
        rig_->count.reset();
        QCOMPARE(rig_->log, QStringList({"0: [running], started 0, 0, step, +Clock Tick",
                                         "61: ended 0, -Clock Tick, +Aooga Horn, [idle]",
                                         "100: cleared, -Aooga Horn"}));
    }

    // The state is idle once the count has ended, and a new count can start
    // from the end's own signal.
    void startFromTheEnd()
    {
        rig_->length = 0;
        int starts = 0;
        connect(&rig_->count, &Countdown::stateChanged, this, [&](Countdown::State state) {
            if (state == Countdown::State::Idle && starts++ == 0)
                rig_->count.start();
        });
        rig_->start();
        rig_->runTo(61);
        QCOMPARE(rig_->count.state(), Countdown::State::Running);
        QCOMPARE(rig_->log.last(), QStringLiteral("61: ended 0, -Clock Tick, +Aooga Horn, [idle], "
                                                  "[running], started 0, 0, step"));
    }
};

QTEST_GUILESS_MAIN(TestCountdownEngine)
#include "tst_countdownengine.moc"
