// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FakeSound.h"

#include "FakeSoundLoader.h"
#include "platform/time/TickClock.h"

#include <utility>

FakeSound::FakeSound(FakeSoundLoader &loader, QString name, qint32 length)
    : loader_(loader), name_(std::move(name)), length_(length)
{}

void FakeSound::play()
{
    started_ = true;
    end_ = TickClock::ticksAfter(TickClock::current().ticks(), length_);
    loader_.record(QLatin1Char('+') + name_);
}

void FakeSound::stop()
{
    started_ = false;
    loader_.record(QLatin1Char('-') + name_);
}

bool FakeSound::isPlaying() const
{
    return started_ && !TickClock::reached(TickClock::current().ticks(), end_);
}
