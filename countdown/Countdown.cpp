// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Countdown.h"

#include "platform/time/TickClock.h"

#include <utility>

Countdown::Countdown(LengthSource lengthSource, QObject *parent)
    : QObject(parent), lengthSource_(std::move(lengthSource)), thread_(new CooperativeThread(this))
{
    thread_->setBody([this] { return body(); });
    // The state follows the thread: idle once the body has returned.
    connect(thread_, &CooperativeThread::finished, this, [this] { announceState(State::Running); });
}

Countdown::~Countdown()
{
    // The body's frame refers to this object; it must go first.
    thread_->kill();
}

Countdown::State Countdown::state() const
{
    switch (thread_->state()) {
    case CooperativeThread::State::NotRunning:
        break;
    case CooperativeThread::State::Running:
        return State::Running;
    case CooperativeThread::State::Suspended:
        return State::Paused;
    }
    return State::Idle;
}

void Countdown::announceState(State before)
{
    if (const State now = state(); now != before)
        emit stateChanged(now);
}

void Countdown::start()
{
    const State before = state();
    if (before != State::Idle)
        return;
    thread_->run();
    announceState(before);
}

void Countdown::pause()
{
    const State before = state();
    thread_->suspend();
    announceState(before);
}

void Countdown::resume()
{
    const State before = state();
    thread_->resume();
    announceState(before);
}

void Countdown::reset()
{
    const State before = state();
    thread_->kill();
    secondsLeft_.reset();
    announceState(before);
    emit cleared();
}

CooperativeThread::Body Countdown::body()
{
    // 64 bits: the settings may hold anything a 32-bit integer can.
    length_ = lengthSource_ ? lengthSource_() : 0;
    emit started(length_);
    for (qint64 n = length_; n >= 0; --n) {
        const qint32 stepStart = TickClock::current().ticks();
        secondsLeft_ = n;
        emit secondsLeftChanged(n);
        if (n == kWarningSecondsLeft)
            emit warning();
        emit step(n, length_);
        // The time spent above counts towards the step, and so does a pause: a
        // step whose ticks have gone by while paused ends as soon as it resumes.
        co_await thread_->waitUntil(TickClock::ticksAfter(stepStart, kStepTicks + 1));
        co_await thread_->yield();
    }
    secondsLeft_.reset();
    emit ended(length_);
}
