#pragma once

#include "Seam.h"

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
    virtual bool isPlaying() const = 0;
};

// Opens sound files. The system's loader plays through Qt Multimedia.
class SoundLoader
{
public:
    virtual ~SoundLoader() = default;
    // The sound of the WAV file at `path`, or nullptr when it cannot be opened.
    virtual std::unique_ptr<Sound> open(const QString &path) = 0;

    static SoundLoader &system();
    static SoundLoader &current() { return Seam<SoundLoader>::current(); }
};
