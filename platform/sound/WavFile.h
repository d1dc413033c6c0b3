// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/soundstack/SoundStack.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// What the program needs to know of a WAV file before playing it.
class WavFile
{
public:
    // How long the WAV file at `path` plays, in milliseconds, when it holds
    // uncompressed PCM, the only kind every sound backend plays; nothing
    // otherwise. Checked at once, so a file that cannot play yields no sound
    // instead of a sound that fails later.
    static std::optional<qint64> pcmMilliseconds(const QString &path);
    // The same for a WAV file read from `device`, from its current position.
    static std::optional<qint64> pcmMilliseconds(QIODevice &device);

    // The samples of a PCM WAV file, as the audio stack takes them.
    using Pcm = PcmSamples;
    static std::optional<Pcm> readPcm(const QString &path);

private:
    struct Layout
    {
        Pcm format; // without samples
        quint32 bytesPerSecond = 0;
        qint64 dataOffset = 0;
        quint32 dataSize = 0;
    };
    static std::optional<Layout> layout(QIODevice &device);
};
