// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

// The samples of a PCM WAV file, little-endian and interleaved.
struct PcmSamples
{
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    QByteArray samples;
};

// One sound as the audio stack plays it. How long it is heard is the
// program's to count; the stack only starts, stops and reports failure.
class StackVoice
{
public:
    virtual ~StackVoice() = default;
    // Plays from the beginning; false when the stack could not even be asked,
    // so nothing will be heard.
    virtual bool play() = 0;
    virtual void stop() = 0;
    // True when the stack answered that it cannot play the last play().
    virtual bool failed() const = 0;
};

// The system's audio stack: Qt Multimedia's sound effects and, where the build
// and the sound server have one, the server's sample cache. It lives in a
// module of its own, which the program loads when the first sound is opened,
// so that a program that plays nothing never maps Qt Multimedia, the sound
// server's client library and the codecs they bring.
class SoundStack
{
public:
    virtual ~SoundStack() = default;
    // The file at `path` played as a Qt Multimedia sound effect.
    virtual std::unique_ptr<StackVoice> effect(const QString &path) = 0;
    // True when the sound server answers and keeps samples.
    virtual bool hasSampleCache() = 0;
    // `pcm` uploaded to the server's sample cache; nullptr when there is none
    // or it does not take these samples.
    virtual std::unique_ptr<StackVoice> cached(const PcmSamples &pcm) = 0;
};

// The module's one entry, a C function of this name and type: the stack, which
// lives as long as the process.
using SoundStackEntry = SoundStack *(*)();
inline constexpr char kSoundStackEntryName[] = "tavimo_sound_stack";
