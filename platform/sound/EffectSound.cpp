// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "EffectSound.h"

#include "SoundOutputs.h"

#include <QSoundEffect>

#include <utility>

namespace {

std::unique_ptr<QSoundEffect> effectOf(const QUrl &source)
{
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(source);
    return effect;
}

} // namespace

// Loads the file now, where there is an output to play it on (Qt keeps its
// samples while an effect uses them); without one Qt would complain of it.
EffectSound::EffectSound(const QString &path, qint64 milliseconds)
    : source_(QUrl::fromLocalFile(path)), span_(milliseconds),
      effect_(SoundOutputs::present() ? effectOf(source_) : nullptr)
{}

EffectSound::~EffectSound() = default;

void EffectSound::play()
{
    span_.start();
    // Without an output the sound is silent but counts as playing over its
    // length all the same, so the count goes on as it would with sound.
    if (!SoundOutputs::available())
        return;
    // A fresh effect for every play: an effect's audio stream, once played,
    // can stall, leaving later plays silent and "playing" for ever.
    if (!effect_ || std::exchange(played_, true))
        effect_ = effectOf(source_);
    played_ = true;
    effect_->play();
}

void EffectSound::stop()
{
    span_.end();
    if (effect_)
        effect_->stop();
}

// The effect reports its end once its last samples are handed to the audio
// device, before they are heard, and without a device never: the file's length
// decides. Only an effect that failed is known to be silent.
bool EffectSound::isPlaying() const
{
    return span_.isOn() && !(effect_ && effect_->status() == QSoundEffect::Error);
}
