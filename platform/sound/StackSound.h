// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "HeardSpan.h"
#include "Sound.h"

#include "platform/soundstack/SoundStack.h"

#include <memory>

// A sound of the audio stack, heard for the file's own length on the tick
// clock. Without a voice (no stack could be loaded) it is silent, and counts
// as playing over its length all the same, so a count goes on as it would
// with sound.
class StackSound : public Sound
{
public:
    StackSound(std::unique_ptr<StackVoice> voice, qint64 milliseconds);
    ~StackSound() override;
    Q_DISABLE_COPY_MOVE(StackSound)

    void play() override;
    void stop() override;
    bool isPlaying() const override;

private:
    std::unique_ptr<StackVoice> voice_;
    HeardSpan span_;
};
