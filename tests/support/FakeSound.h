// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/sound/Sound.h"

#include <QString>

class FakeSoundLoader;

// A sound that makes no noise: it plays for a set number of ticks of the
// current tick clock and tells its loader of every play and stop.
class FakeSound : public Sound
{
public:
    FakeSound(FakeSoundLoader &loader, QString name, qint32 length);

    QString name() const { return name_; }
    void play() override;
    void stop() override;
    bool isPlaying() const override;

private:
    FakeSoundLoader &loader_;
    QString name_;
    qint32 length_;
    bool started_ = false;
    qint32 end_ = 0;
};
