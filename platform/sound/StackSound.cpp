// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "StackSound.h"

#include <utility>

StackSound::StackSound(std::unique_ptr<StackVoice> voice, qint64 milliseconds)
    : voice_(std::move(voice)), span_(milliseconds)
{}

StackSound::~StackSound()
{
    if (voice_ && span_.isOn())
        voice_->stop();
}

void StackSound::play()
{
    // Playing again starts from the beginning, as with every sound.
    if (voice_ && span_.isOn())
        voice_->stop();
    if (!voice_ || voice_->play())
        span_.start();
    else
        span_.end();
}

void StackSound::stop()
{
    span_.end();
    if (voice_)
        voice_->stop();
}

// Audio stacks tell a sound's end early or never: the file's length decides,
// unless the stack answered that it could not play the sound at all.
bool StackSound::isPlaying() const
{
    return span_.isOn() && !(voice_ && voice_->failed());
}
