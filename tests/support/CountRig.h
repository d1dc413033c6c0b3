// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "FakeSoundLoader.h"
#include "FakeTickClock.h"
#include "app/core/App.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/ResourceFolder.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

// Runs the count of `window` on `clock` to its end, tick by tick, calling
// `afterEachTick` after each; gives up after `limit` ticks (a count that never
// ends is then still running, for the test to see).
inline void runCountToItsEnd(FakeTickClock &clock, const WinTavimo &window,
                             const std::function<void()> &afterEachTick = {}, int limit = 100'000)
{
    clock.runDue();
    if (afterEachTick)
        afterEachTick();
    for (int tick = 0; window.MinuteThread->isRunning() && tick < limit; ++tick) {
        clock.advance(1);
        if (afterEachTick)
            afterEachTick();
    }
}

// The main window with its application object, counting on a fake tick clock
// with sounds from `sounds` played through a fake loader. The window is made
// by openWindow(), once the test has put in the seams it needs (a session
// bus, say). Header only: it needs the countdown, which the tests' support
// library stands below.
class CountRig
{
public:
    explicit CountRig(ResourceFolder &sounds, qint32 startTick = 1000)
        : clock(startTick), useSounds_(sounds)
    {}
    virtual ~CountRig() { delete window; }
    Q_DISABLE_COPY_MOVE(CountRig)

    void openWindow() { window = WinTavimo::instance(); }
    void setLength(qint64 seconds)
    {
        app.CurrentMinutes = static_cast<qint32>(seconds / 60);
        app.CurrentSeconds = static_cast<qint32>(seconds % 60);
    }
    void start()
    {
        origin_ = clock.ticks();
        press(window->StartButton);
    }
    void press(QPushButton *button)
    {
        button->click();
        ticked();
    }
    // Ticks since Start.
    qint32 elapsed() const { return TickClock::ticksBetween(origin_, clock.ticks()); }
    // Runs the event loop's turns up to `tick` ticks after Start.
    void runTo(qint32 tick)
    {
        clock.runDue();
        ticked();
        while (elapsed() < tick) {
            clock.advance(1);
            ticked();
        }
    }
    void runToEnd()
    {
        runCountToItsEnd(clock, *window, [this] { ticked(); });
    }

    FakeTickClock clock;
    FakeSoundLoader loader;
    App app;
    QPointer<WinTavimo> window;

protected:
    // After each press and each tick the rig moves on.
    virtual void ticked() {}

private:
    Seam<TickClock>::Override useClock_{clock};
    Seam<ResourceFolder>::Override useSounds_;
    Seam<SoundLoader>::Override useLoader_{loader};
    qint32 origin_ = 0;
};
