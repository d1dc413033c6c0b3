// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "SoundStack.h"

#include <QUrl>

#include <memory>

class QSoundEffect;

// A sound played through Qt Multimedia, one audio stream per play: the
// fallback wherever the sound server's sample cache cannot be had.
class EffectSound : public StackVoice
{
public:
    explicit EffectSound(const QString &path);
    ~EffectSound() override;
    Q_DISABLE_COPY_MOVE(EffectSound)

    bool play() override;
    void stop() override;
    bool failed() const override;

private:
    QUrl source_;
    std::unique_ptr<QSoundEffect> effect_;
    bool played_ = false;
};
