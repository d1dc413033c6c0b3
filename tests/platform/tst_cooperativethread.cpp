// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "platform/time/CooperativeThread.h"
#include "tests/support/FakeTickClock.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Counts how often a body's frame was destroyed, with its locals.
struct FrameGuard
{
    // A reference to the test's counter, so the count outlives the coroutine frame whose
    // destruction it records, whether the body ends or is killed.
    int &destroyed;
    ~FrameGuard() { ++destroyed; }
};

} // namespace

class TestCooperativeThread : public QObject
{
    Q_OBJECT

private:
    FakeTickClock clock_;
    // While held, TickClock::current() answers from clock_; runsOnTheSystemClock drops it early so
    // the thread waits on the real clock.
    std::unique_ptr<Seam<TickClock>::Override> useClock_;
    std::unique_ptr<CooperativeThread> thread_;
    int steps_ = 0;
    int destroyed_ = 0;
    // When set, every step kills the thread from inside the body, just before it would wait.
    bool killFromInside_ = false;

    // Three steps, ten ticks apart.
    CooperativeThread::Body threeSteps()
    {
        // Destroyed with the coroutine frame, so destroyed_ shows that a finished or killed run
        // left no frame behind.
        const FrameGuard guard{destroyed_};
        for (int step = 0; step < 3; ++step) {
            ++steps_;
            if (killFromInside_)
                thread_->kill();
            // Each wait ends ten ticks after its own step ran: a step at tick 0 waits for 10, the
            // next for 20.
            co_await thread_->waitUntil(TickClock::current().ticks() + 10);
        }
    }

private slots:
    void init()
    {
        useClock_ = std::make_unique<Seam<TickClock>::Override>(clock_);
        thread_ = std::make_unique<CooperativeThread>();
        // The lambda builds a fresh coroutine for each run, which is why a finished thread can
        // start again from its first step.
        thread_->setBody([this] { return threeSteps(); });
        // Reset here because a data-driven test calls init() once for every row.
        steps_ = destroyed_ = 0;
        killFromInside_ = false;
    }
    void cleanup()
    {
        // The thread goes before the clock override, so any frame it still holds is destroyed
        // while the fake clock is current.
        thread_.reset();
        useClock_.reset();
    }

    void runsToTheEndOnTheClock()
    {
        QSignalSpy finished(thread_.get(), &CooperativeThread::finished);
        thread_->run();
        // The body begins at the next turn of the event loop, not in run().
        QCOMPARE(steps_, 0);
        QVERIFY(thread_->isRunning());
        // Runs the start queued by run(): step one, then the wait for tick 10.
        clock_.runDue();
        QCOMPARE(steps_, 1);
        // Tick 9 is short of 10, so the second step must not run yet.
        clock_.advance(9);
        QCOMPARE(steps_, 1);
        clock_.advance(1);
        QCOMPARE(steps_, 2);
        // Passes tick 20 (third step, which waits for 30) and tick 30, where the body ends and
        // finished is emitted.
        clock_.advance(20);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(destroyed_, 1);
        QVERIFY(!thread_->isRunning());
        // A finished thread runs again from the beginning.
        thread_->run();
        clock_.runDue();
        // steps_ is not reset between runs, so three from the first run plus one gives four.
        QCOMPARE(steps_, 4);
    }

    void suspendHoldsTheRunUntilResumed()
    {
        thread_->run();
        clock_.runDue();
        thread_->suspend();
        QCOMPARE(thread_->state(), CooperativeThread::State::Suspended);
        // Tick 100 is well past the wait for tick 10, but a suspended run must not move on.
        clock_.advance(100);
        QCOMPARE(steps_, 1);
        // The wait's end came meanwhile: the body goes on at the next turn.
        thread_->resume();
        QCOMPARE(steps_, 1);
        clock_.runDue();
        QCOMPARE(steps_, 2);
    }

    void killEndsTheRunWhereItStands_data()
    {
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<bool>("fromInside");
        QTest::addColumn<bool>("destroyThread");
        QTest::newRow("waiting") << false << false << false;
        QTest::newRow("suspended") << true << false << false;
        QTest::newRow("from inside the body") << false << true << false;
        QTest::newRow("thread destroyed") << false << false << true;
    }
    void killEndsTheRunWhereItStands()
    {
        QFETCH(bool, suspended);
        QFETCH(bool, fromInside);
        QFETCH(bool, destroyThread);
        // The rows kill the run four ways: while it waits, while suspended, from inside the body,
        // or by destroying the thread.
        killFromInside_ = fromInside;
        QSignalSpy finished(thread_.get(), &CooperativeThread::finished);
        thread_->run();
        clock_.runDue();
        if (suspended)
            thread_->suspend();
        if (destroyThread)
            thread_.reset();
        else if (!fromInside)
            thread_->kill();
        // However it was killed, the frame is gone at once and no wait is left queued on the
        // clock.
        QCOMPARE(destroyed_, 1);
        QCOMPARE(clock_.pendingCount(), 0);
        if (thread_) {
            QVERIFY(!thread_->isRunning());
            // Resuming a killed run must not bring the body back.
            thread_->resume();
        }
        clock_.advance(100);
        QCOMPARE(steps_, 1);
        // A killed run never counts as finished.
        QCOMPARE(finished.count(), 0);
    }

    void runsOnTheSystemClock()
    {
        // Three waits of ten ticks on the real clock must end well inside the five seconds given
        // to finished.wait().
        useClock_.reset();
        QSignalSpy finished(thread_.get(), &CooperativeThread::finished);
        thread_->run();
        QVERIFY(finished.wait(5000));
        QCOMPARE(steps_, 3);
        QCOMPARE(destroyed_, 1);
    }
};

QTEST_MAIN(TestCooperativeThread)
#include "tst_cooperativethread.moc"
