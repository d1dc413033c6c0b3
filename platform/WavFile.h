#pragma once

#include <QString>

class QIODevice;

#include <optional>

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
};
