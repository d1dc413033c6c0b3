// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>

#include <memory>

// One sound, made from a file: plays once from its beginning without waiting
// for the end.
class Sound
{
public:
    virtual ~Sound() = default;
    virtual void play() = 0;
    virtual void stop() = 0;
    // From play() until the whole sound has been heard, unless stopped.
    virtual bool isPlaying() const = 0;
};

// Opens sound files. The system's loader plays through the sound server's
// sample cache where there is one, and through Qt Multimedia otherwise; the
// first sound opened loads the audio stack (SoundStackModule).
class SoundLoader
{
public:
    virtual ~SoundLoader() = default;
    // The sound of the WAV file at `path`, or nullptr when it cannot be opened.
    virtual std::unique_ptr<Sound> open(const QString &path) = 0;

    static SoundLoader &system();
    static SoundLoader &current() { return Seam<SoundLoader>::current(); }

    // The system's two ways of playing, for comparing them: Qt Multimedia's
    // sound effects, and the sound server's sample cache (nullptr when this
    // build or this system has none).
    static SoundLoader &effects();
    static SoundLoader *sampleCache();
};
