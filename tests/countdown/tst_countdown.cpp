// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "app/core/App.h"
#include "app/core/SoundCatalogue.h"
#include "countdown/ClockFace.h"
#include "countdown/WinTavimo.h"
#include "tests/support/CountRig.h"
#include "tests/support/FakeSound.h"
#include "tests/support/FakeSoundLoader.h"
#include "tests/support/FakeTickClock.h"
#include "tests/support/FixtureSounds.h"
#include "tests/support/MainLoop.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Points of the face at 264 x 264, one in the middle of each quarter of the
// wedge's circle, in the order the wedge covers them; all lie on the disc.
const QList<QPoint> kQuarters{{160, 104}, {160, 160}, {104, 160}, {104, 104}};
// On the disc but outside the wedge's circle: never covered by the wedge.
constexpr QPoint kDiscOnly{35, 35};
// Inside the wedge's circle, off the disc.
constexpr QPoint kWedgeOnly{250, 132};

QRgb pixel(const QImage &image, QPoint point)
{
    return image.pixel(point);
}

// A main window with its application object, run on a fake tick clock with
// silent sounds made from real files. Records, tick by tick, what the user
// would see and hear: "61: 59s, +Clock Tick" means that 61 ticks after Start
// the text became 59s and the tick sound started.
class Rig : public CountRig
{
public:
    // The count runs across the wrap-around of the tick counter.
    explicit Rig(FixtureSounds &sounds)
        : CountRig(sounds, std::numeric_limits<qint32>::max() - 1000)
    {
        // Sound lengths in ticks as the fake loader plays them, set against steps of 61 ticks: a
        // 20-tick Clock Tick ends within its step, while Heart Beat, the beep and the horn outlast
        // one.
        loader.lengths = {{"Clock Tick", 20},
                          {"Heart Beat", 70},
                          {"Heart Monitor Beep", 90},
                          {"Aooga Horn", 120}};
        // Observing before logging the sound puts any caption or text change of the same tick
        // ahead of it on the line, as in "0: [Pause], 0s, +Clock Tick".
        loader.onEvent = [this](const QString &event) {
            observe();
            add(event);
        };
        openWindow();
    }

    // One line per tick at which anything changed, each listing that tick's events in the order
    // they came.
    QStringList log;

protected:
    // Called for each tick, so caption and text changes are noted even on ticks that start or stop
    // no sound.
    void ticked() override { observe(); }

private:
    // Logs only changes against the last seen caption and text; each comparison also stores the
    // new value, so a value is logged once however often it is read.
    void observe()
    {
        if (const QString caption = window->StartButton->text(); caption != caption_)
            add(QLatin1Char('[') + (caption_ = caption) + QLatin1Char(']'));
        // An emptied display is written as "" so that clearing still leaves a visible entry.
        if (const QString text = window->SecondsLeft->text(); text != text_)
            add((text_ = text).isEmpty() ? QStringLiteral("\"\"") : text);
    }
    void add(const QString &event)
    {
        // The stamp keeps its ": ", so "1: " never matches a line stamped "11: " and ticks with
        // shared digits stay apart.
        const QString stamp = QString::number(elapsed()) + QStringLiteral(": ");
        // Events stamped with the same tick join the last line, giving lines like "61: -Clock
        // Tick, +Aooga Horn, [Start], \"\"".
        if (!log.isEmpty() && log.last().startsWith(stamp))
            log.last() += QStringLiteral(", ") + event;
        else
            log.append(stamp + event);
    }

    // Starts as "Start", the window's own caption, so the first logged caption is the change to
    // [Pause]; the text starts empty for the same reason.
    QString caption_ = QStringLiteral("Start");
    QString text_;
};

} // namespace

class TestCountdown : public QObject
{
    Q_OBJECT

private:
    // The fixture sounds are made once for all tests, while each test gets a fresh rig, window and
    // clock from init() and loses them in cleanup().
    std::unique_ptr<FixtureSounds> sounds_;
    std::unique_ptr<Rig> rig_;

private slots:
    void initTestCase() { sounds_ = std::make_unique<FixtureSounds>(SoundCatalogue::names()); }
    void init() { rig_ = std::make_unique<Rig>(*sounds_); }
    void cleanup() { rig_.reset(); }

    void counts_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("ticker");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("buzzer");
        QTest::addColumn<QStringList>("log");
        const QString tick = QStringLiteral("Clock Tick");
        const QString beep = QStringLiteral("Heart Monitor Beep");
        const QString horn = QStringLiteral("Aooga Horn");
        const QString none = QStringLiteral("None");

        // A zero length shows 0s for one step, then at 61 the ticker stops, the horn starts and
        // the display empties.
        QTest::newRow("length 0") << 0 << 0 << tick << beep << horn
                                  << QStringList{"0: [Pause], 0s, +Clock Tick",
                                                 "61: -Clock Tick, +Aooga Horn, [Start], \"\""};
        // A negative total never shows any seconds: the horn and the Start caption come in the
        // same tick as the press.
        QTest::newRow("negative length")
            << -1 << 30 << tick << beep << horn << QStringList{"0: [Pause], +Aooga Horn, [Start]"};
        QTest::newRow("length 1") << 0 << 1 << tick << beep << horn
                                  << QStringList{"0: [Pause], 1s, +Clock Tick",
                                                 "61: 0s, +Clock Tick",
                                                 "122: -Clock Tick, +Aooga Horn, [Start], \"\""};
        // Nine seconds never reach ten, so the warning never plays; with ticker None each step
        // changes only the text.
        QTest::newRow("length 9: no warning") << 0 << 9 << none << beep << horn
                                              << QStringList{"0: [Pause], 9s",
                                                             "61: 8s",
                                                             "122: 7s",
                                                             "183: 6s",
                                                             "244: 5s",
                                                             "305: 4s",
                                                             "366: 3s",
                                                             "427: 2s",
                                                             "488: 1s",
                                                             "549: 0s",
                                                             "610: +Aooga Horn, [Start], \"\""};
        // At ten seconds the beep replaces the tick and, lasting 90 ticks, still sounds at 9s;
        // from 8s on, the step of n seconds comes at (10 - n) * 61 ticks, e.g. 8s at 122 and 0s at
        // 610, and the end follows at 671.
        QStringList ten{"0: [Pause], 10s, +Heart Monitor Beep", "61: 9s"};
        for (int n = 8; n >= 0; --n)
            ten.append(QStringLiteral("%1: %2s, +Clock Tick").arg((10 - n) * 61).arg(n));
        ten.append("671: -Clock Tick, +Aooga Horn, [Start], \"\"");
        QTest::newRow("length 10: warning at once, ticks when it has ended")
            << 0 << 10 << tick << beep << horn << ten;
        // Heart Beat lasts 70 ticks, beyond one step of 61, so from 10s on it starts again only at
        // every other step.
        QTest::newRow("warning and buzzer None; a long tick is never cut off")
            << 0 << 11 << "Heart Beat" << none << none
            << QStringList{"0: [Pause], 11s, +Heart Beat",
                           "61: 10s, -Heart Beat, +Heart Beat",
                           "122: 9s",
                           "183: 8s, +Heart Beat",
                           "244: 7s",
                           "305: 6s, +Heart Beat",
                           "366: 5s",
                           "427: 4s, +Heart Beat",
                           "488: 3s",
                           "549: 2s, +Heart Beat",
                           "610: 1s",
                           "671: 0s, +Heart Beat",
                           "732: -Heart Beat, [Start], \"\""};
    }
    // Settings are written before start(); after the end, the stopped thread and the empty clock
    // queue show that nothing of the count is left to run.
    void counts()
    {
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        App &app = rig_->app;
        app.CurrentMinutes = minutes;
        app.CurrentSeconds = seconds;
        QFETCH(QString, ticker);
        QFETCH(QString, warning);
        QFETCH(QString, buzzer);
        app.CurrentTicker = ticker;
        app.CurrentWarning = warning;
        app.CurrentBuzzer = buzzer;
        rig_->start();
        rig_->runToEnd();
        QTEST(rig_->log, "log");
        QVERIFY(!rig_->window->MinuteThread->isRunning());
        QCOMPARE(rig_->clock.pendingCount(), 0);
    }

    // The default settings count 60 seconds: 61 step lines from 60s to 0s and one end line make
    // 62.
    void defaultCount()
    {
        rig_->start();
        rig_->runToEnd();
        const QStringList &log = rig_->log;
        QCOMPARE(log.size(), 62);
        QVERIFY(log.first().startsWith(QStringLiteral("0: [Pause], 60s")));
        for (int n = 60; n >= 0; --n) {
            // Removing the caption change lets the first line match the same "stamp: seconds"
            // pattern as the rest.
            const QString line = QString(log.at(60 - n)).remove(QStringLiteral("[Pause], "));
            // The line showing n seconds is at index 60 - n and stamped (60 - n) * 61, e.g. 59s at
            // 61 and 0s at 3660.
            QVERIFY2(line.startsWith(QStringLiteral("%1: %2s").arg((60 - n) * 61).arg(n)),
                     qPrintable(line));
            QCOMPARE(line.contains(QStringLiteral("+Heart Monitor Beep")), n == 10);
            // The warning plays 90 ticks: no tick with it nor at the step after it.
            QCOMPARE(line.endsWith(QStringLiteral("+Clock Tick")), n != 10 && n != 9);
        }
        // The end comes one step after 0s, at 61 * 61 = 3721 ticks.
        QCOMPARE(log.last(), QStringLiteral("3721: -Clock Tick, +Aooga Horn, [Start], \"\""));
    }

    void settingsReadWhenUsed()
    {
        App &app = rig_->app;
        app.CurrentSeconds = 2;
        app.CurrentMinutes = 0;
        rig_->start();
        rig_->runTo(30);
        // The length was read at the start; the sounds are read when due.
        app.CurrentMinutes = 5;
        app.CurrentTicker = QStringLiteral("None");
        app.CurrentBuzzer = QStringLiteral("Buzzer");
        rig_->runToEnd();
        QCOMPARE(rig_->log, QStringList({"0: [Pause], 2s, +Clock Tick", "61: 1s", "122: 0s",
                                         "183: -Clock Tick, +Buzzer, [Start], \"\""}));
    }

    void extremeLengths_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("log");
        // The count works in 64 bits: max minutes and max seconds give 2147483647 * 60 +
        // 2147483647 = 130996502467 seconds.
        constexpr int max = std::numeric_limits<int>::max();
        constexpr int min = std::numeric_limits<int>::min();
        QTest::newRow("largest") << max << max
                                 << QStringList{"0: [Pause], 130996502467s, +Clock Tick",
                                                "61: 130996502466s, +Clock Tick"};
        // 2147483647 * 60 - 2147483648 = 126701535172 seconds, still positive.
        QTest::newRow("largest minutes, smallest seconds")
            << max << min
            << QStringList{"0: [Pause], 126701535172s, +Clock Tick",
                           "61: 126701535171s, +Clock Tick"};
        // With the smallest minutes the total is negative whatever the seconds, so the count ends
        // at once.
        QTest::newRow("smallest minutes, largest seconds")
            << min << max << QStringList{"0: [Pause], +Aooga Horn, [Start]"};
        QTest::newRow("smallest") << min << min << QStringList{"0: [Pause], +Aooga Horn, [Start]"};
    }
    void extremeLengths()
    {
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        rig_->app.CurrentMinutes = minutes;
        rig_->app.CurrentSeconds = seconds;
        rig_->start();
        // Only the first two steps are checked, as these counts would take far too long to end.
        rig_->runTo(61);
        QTEST(rig_->log, "log");
    }

    void pauseAndResume_data()
    {
        QTest::addColumn<int>("pauseAt");
        QTest::addColumn<int>("resumeAt");
        QTest::addColumn<QStringList>("log");
        // A pause outlasting the rest of the step makes that step come at the moment of resume,
        // 630, and the next 61 ticks later.
        QTest::newRow("long pause: the step ends on resume")
            << 30 << 630
            << QStringList{"0: [Pause], 60s, +Clock Tick", "30: [Resume]",
                           "630: [Pause], 59s, +Clock Tick", "691: 58s, +Clock Tick"};
        // A pause ending before the step's due tick leaves that tick at 61.
        QTest::newRow("short pause: the step keeps its end")
            << 30 << 40
            << QStringList{"0: [Pause], 60s, +Clock Tick", "30: [Resume]", "40: [Pause]",
                           "61: 59s, +Clock Tick", "122: 58s, +Clock Tick"};
        // The press comes in the tick of the start, before the first step, so 60s first shows on
        // resume.
        QTest::newRow("paused before the first step")
            << 0 << 100
            << QStringList{"0: [Pause], [Resume]", "100: [Pause], 60s, +Clock Tick",
                           "161: 59s, +Clock Tick"};
    }
    void pauseAndResume()
    {
        QFETCH(int, pauseAt);
        QFETCH(int, resumeAt);
        QFETCH(QStringList, log);
        rig_->start();
        // With pauseAt 0 the press must come before any due work runs, so that the first step has
        // not yet shown, as the last row expects.
        if (pauseAt > 0)
            rig_->runTo(pauseAt);
        rig_->press(rig_->window->StartButton);
        // A paused count suspends the window's thread rather than stopping it.
        QCOMPARE(rig_->window->MinuteThread->state(), CooperativeThread::State::Suspended);
        rig_->runTo(resumeAt);
        rig_->press(rig_->window->StartButton);
        // Runs on to the tick stamped on the last expected line, the text before its colon.
        rig_->runTo(log.last().section(QLatin1Char(':'), 0, 0).toInt());
        QCOMPARE(rig_->log, log);
    }

    void resetDiscardsTheCount_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void resetDiscardsTheCount()
    {
        QFETCH(bool, paused);
        WinTavimo &window = *rig_->window;
        rig_->start();
        rig_->runTo(30);
        if (paused)
            rig_->press(window.StartButton);
        rig_->runTo(40);
        rig_->press(window.Reset);
        // After a reset, whether running or paused, the thread stops, no clock work stays queued
        // and the face keeps an image that is transparent on the disc.
        QVERIFY(!window.MinuteThread->isRunning());
        QVERIFY(window.TavimoClock->image().isNull() == false);
        QCOMPARE(window.TavimoClock->image().pixel(kDiscOnly), qRgba(0, 0, 0, 0));
        QCOMPARE(rig_->clock.pendingCount(), 0);
        // Running on to 1000 shows that nothing of the discarded count comes back.
        rig_->runTo(1000);
        // A new start counts the full length again.
        const QStringList discarded = rig_->log;
        rig_->press(window.StartButton);
        rig_->runTo(1000);
        // Starts from the last line of the discarded log, "40: [Start], \"\"", so only the reset
        // and the new count's first step are compared.
        QCOMPARE(rig_->log.mid(discarded.size() - 1),
                 QStringList({"40: [Start], \"\"", "1000: [Pause], 60s, +Clock Tick"}));
    }

    void resetStopsTheBuzzer()
    {
        rig_->app.CurrentSeconds = 0;
        rig_->app.CurrentMinutes = 0;
        rig_->start();
        // Without the reset the horn would sound until 181; reset at 100 stops it and clears the
        // face.
        rig_->runTo(100); // the buzzer started at 61 and plays 120 ticks
        rig_->press(rig_->window->Reset);
        rig_->runTo(300);
        QCOMPARE(rig_->log,
                 QStringList({"0: [Pause], 0s, +Clock Tick",
                              "61: -Clock Tick, +Aooga Horn, [Start], \"\"", "100: -Aooga Horn"}));
        QCOMPARE(rig_->window->TavimoClock->image().pixel(kDiscOnly), qRgba(0, 0, 0, 0));
    }

    void startRightAfterTheEndStartsANewCount()
    {
        rig_->app.CurrentMinutes = 0;
        rig_->app.CurrentSeconds = 1;
        rig_->start();
        rig_->runToEnd();
        rig_->press(rig_->window->StartButton);
        rig_->runTo(200);
        // The buzzer, still sounding, holds back the ticker.
        QCOMPARE(rig_->log.mid(2), QStringList({"122: -Clock Tick, +Aooga Horn, [Start], \"\", "
                                                "[Pause], 1s",
                                                "183: 0s"}));
    }

    void closingTheWindowMidCountEndsIt()
    {
        rig_->start();
        rig_->runTo(30);
        delete rig_->window;
        // Deleting the window leaves no clock work queued, so 5000 further ticks start no sound
        // beyond the first tick.
        QCOMPARE(rig_->clock.pendingCount(), 0);
        rig_->clock.advance(5000);
        QCOMPARE(rig_->loader.events, QStringList{"+Clock Tick"});
    }

    // Closing quits, but the event loop finishes the pass it is in and the
    // window goes only afterwards: steps that come due meanwhile must not run.
    void closingTheWindowMidCountQuitsWithoutTheBuzzer()
    {
        rig_->app.CurrentMinutes = 0;
        rig_->app.CurrentSeconds = 1;
        rig_->start();
        rig_->runTo(30);
        // runMainLoop returns the loop's exit code, 0 here; the clock advances while the loop is
        // still in its pass after close().
        QCOMPARE(runMainLoop([this] {
                     rig_->window->close();
                     rig_->clock.advance(5000);
                 }),
                 0);
        // The window was deleted afterwards, yet the 1s count's later steps and the horn never
        // came.
        QVERIFY(rig_->window.isNull());
        QCOMPARE(rig_->loader.events, QStringList{"+Clock Tick"});
        QCOMPARE(rig_->log, QStringList{"0: [Pause], 1s, +Clock Tick"});
    }

    // Which quarters of the wedge's circle the wedge covers at each step.
    void wedgeSweeps_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QList<int>>("quarters");
        // Each entry is how many quarters the wedge covers at that step: one more every 61 ticks,
        // all four at 0s.
        QTest::newRow("4 seconds") << 4 << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("0 seconds: complete at once") << 0 << QList<int>{4};
    }
    void wedgeSweeps()
    {
        QFETCH(int, seconds);
        QFETCH(QList<int>, quarters);
        rig_->app.CurrentMinutes = 0;
        rig_->app.CurrentSeconds = seconds;
        rig_->start();
        QList<QImage> steps;
        for (int step = 0; step < quarters.size(); ++step) {
            rig_->runTo(step * 61);
            steps.append(rig_->window->TavimoClock->image());
        }
        // The disc colour is taken where the wedge never reaches, and the wedge colour where only
        // a complete wedge shows; both must be opaque.
        const QRgb disc = pixel(steps.first(), kDiscOnly);
        const QRgb wedge = pixel(steps.last(), kWedgeOnly);
        QCOMPARE(qAlpha(disc), 255);
        QCOMPARE(qAlpha(wedge), 255);
        for (int step = 0; step < steps.size(); ++step) {
            for (int quarter = 0; quarter < 4; ++quarter) {
                // kQuarters lists the quarters in the order the wedge covers them, so at a step
                // that covers k quarters the first k show the wedge colour.
                const bool covered = quarter < quarters.at(step);
                QCOMPARE(pixel(steps.at(step), kQuarters.at(quarter)), covered ? wedge : disc);
            }
            QCOMPARE(pixel(steps.at(step), kDiscOnly), disc);
        }
    }

    // Every count draws new colours, and the disc's and the wedge's come from
    // generators of their own: they never repeat each other.
    void newRandomColoursForEveryCount()
    {
        rig_->app.CurrentMinutes = 0;
        rig_->app.CurrentSeconds = 0;
        QList<QRgb> colours;
        for (int count = 0; count < 2; ++count) {
            rig_->start();
            // Running to tick 0 lets the first step draw its face before it is sampled.
            rig_->runTo(0);
            const QImage face = rig_->window->TavimoClock->image();
            colours << pixel(face, kDiscOnly) << pixel(face, kWedgeOnly);
            rig_->runToEnd();
        }
        // Four distinct values: the two counts differ from each other and, within each, disc and
        // wedge differ.
        QCOMPARE(QSet<QRgb>(colours.begin(), colours.end()).size(), 4);
    }

    void wedgeFollowsAResizedFace()
    {
        rig_->app.CurrentMinutes = 0;
        rig_->app.CurrentSeconds = 2;
        WinTavimo &window = *rig_->window;
        rig_->start();
        rig_->runTo(30);
        const QRgb disc = pixel(window.TavimoClock->image(), kDiscOnly);
        // The face grows by the same 197 x 230 as the window, from 264 x 264 to 461 x 494.
        window.resize(window.size() + QSize(197, 230));
        // The resize reaches the face through the event loop, so the size is polled until it
        // arrives.
        QTRY_COMPARE(window.TavimoClock->size(), QSize(461, 494));
        // At 61 the 2-second count has one of two steps done: half the wedge.
        rig_->runTo(61);
        // Half of an ellipse 461 x 494 centred on (230, 247): right of its
        // centre, beyond the old face, the wedge; left, off the disc, nothing.
        const QImage face = window.TavimoClock->image();
        QCOMPARE(qAlpha(pixel(face, {440, 247})), 255);
        QCOMPARE(pixel(face, {440, 247}), pixel(face, {240, 60}));
        QCOMPARE(qAlpha(pixel(face, {20, 300})), 0);
        QCOMPARE(pixel(face, kDiscOnly), disc);
    }

    void faceKeepsItsDrawing()
    {
        WinTavimo &window = *rig_->window;
        rig_->start();
        // After 20 of 60 steps the wedge covers a third of its circle, enough to reach the first
        // quarter's point.
        rig_->runTo(20 * 61);
        const QImage drawn = window.TavimoClock->image();
        QCOMPARE(qAlpha(pixel(drawn, kQuarters.first())), 255);

        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the face shows on screen: its drawing over the window's background.
        const QImage shown = window.TavimoClock->grab().toImage();
        // Only opaque points of the drawing are compared with the screen; at transparent ones both
        // sides are 0, since the window's background shows there.
        for (const QPoint point : kQuarters + QList<QPoint>{kDiscOnly, kWedgeOnly})
            QCOMPARE(qAlpha(pixel(drawn, point)) == 255 ? pixel(shown, point) : 0u,
                     qAlpha(pixel(drawn, point)) == 255 ? pixel(drawn, point) : 0u);

        // Shrunk to the minimum and grown back, the face shows what it showed.
        window.resize(100, 100);
        // A 100 x 100 request is held at the window's minimum, where the face is 181 x 174;
        // growing by 83 x 90 brings it back to 264 x 264.
        QTRY_COMPARE(window.TavimoClock->size(), QSize(181, 174));
        window.resize(window.size() + QSize(83, 90));
        QTRY_COMPARE(window.TavimoClock->size(), QSize(264, 264));
        // The image must match the earlier drawing exactly.
        QCOMPARE(window.TavimoClock->image(), drawn);
    }
};

// The window tests need a GUI application, so the full QApplication is created rather than a
// GUI-less one.
QTEST_MAIN(TestCountdown)
#include "tst_countdown.moc"
