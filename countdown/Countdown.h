// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/time/CooperativeThread.h"

#include <QObject>

#include <functional>
#include <optional>

// One count, apart from any window: from its length down to zero, a step per
// 61 ticks of the tick clock, with one more step at zero. It runs on its own
// cooperative thread and tells what happens by its signals; what the user sees
// and hears is up to their listeners.
class Countdown : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Running, Paused };
    // Where the length comes from; it is asked once as each count begins.
    using LengthSource = std::function<qint64()>;

    // A step ends once more than this many ticks have passed since it began.
    static constexpr qint32 kStepTicks = 60;
    // The seconds left at which the warning comes.
    static constexpr qint64 kWarningSecondsLeft = 10;

    explicit Countdown(LengthSource lengthSource, QObject *parent = nullptr);
    ~Countdown() override;
    Q_DISABLE_COPY_MOVE(Countdown)

    // The thread the count runs on (the main window's MinuteThread).
    CooperativeThread *thread() const { return thread_; }

    State state() const;
    // The length of the count under way or last run, in seconds.
    qint64 length() const { return length_; }
    // The seconds the current step shows; none while no step is shown.
    std::optional<qint64> secondsLeft() const { return secondsLeft_; }

    // Starts a new count; does nothing unless idle.
    void start();
    // Holds a running count where it stands.
    void pause();
    // Lets a paused count go on; a step whose ticks went by meanwhile ends at once.
    void resume();
    // Ends the count where it stands, if any, and clears what it showed.
    void reset();

    // One count, for the thread only: the thread runs it from start().
    CooperativeThread::Body body();

signals:
    // A count of `length` seconds begins; its first step follows.
    void started(qint64 length);
    // The step shows `secondsLeft`. The first of each step's signals: the
    // step's warning and step() come after it.
    void secondsLeftChanged(qint64 secondsLeft);
    // Ten seconds are left (after secondsLeftChanged of that step).
    void warning();
    // A step of a count of `length` seconds, once it shows `secondsLeft`.
    void step(qint64 secondsLeft, qint64 length);
    // The step showing zero has passed: the count is over.
    void ended(qint64 length);
    // reset() was called: whatever the count showed is to go.
    void cleared();
    void stateChanged(Countdown::State state);

private:
    // Emits stateChanged when the state is not `before` any more.
    void announceState(State before);

    LengthSource lengthSource_;
    CooperativeThread *thread_;
    qint64 length_ = 0;
    std::optional<qint64> secondsLeft_;
};
