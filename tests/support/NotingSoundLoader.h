// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/sound/Sound.h"

#include <functional>

// Opens sounds through another loader and notes each play, just before the
// sound starts, by calling `onPlay` with the sound file's path.
class NotingSoundLoader : public SoundLoader
{
public:
    NotingSoundLoader(SoundLoader &source, std::function<void(const QString &path)> onPlay);

    std::unique_ptr<Sound> open(const QString &path) override;

private:
    SoundLoader &source_;
    std::function<void(const QString &path)> onPlay_;
};
