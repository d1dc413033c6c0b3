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
EffectSound::EffectSound(const QString &path)
    : source_(QUrl::fromLocalFile(path)),
      effect_(SoundOutputs::present() ? effectOf(source_) : nullptr)
{}

EffectSound::~EffectSound() = default;

// Without an output the sound is silent but counts as played all the same, so
// the count goes on as it would with sound.
bool EffectSound::play()
{
    if (!SoundOutputs::available())
        return true;
    // A fresh effect for every play: an effect's audio stream, once played,
    // can stall, leaving later plays silent and "playing" for ever.
    if (!effect_ || std::exchange(played_, true))
        effect_ = effectOf(source_);
    played_ = true;
    effect_->play();
    return true;
}

void EffectSound::stop()
{
    if (effect_)
        effect_->stop();
}

// The effect reports its end once its last samples are handed to the audio
// device, before they are heard, and without a device never: only an effect
// that failed is known to be silent.
bool EffectSound::failed() const
{
    return effect_ && effect_->status() == QSoundEffect::Error;
}
