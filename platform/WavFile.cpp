#include "WavFile.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

std::optional<qint64> WavFile::pcmMilliseconds(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return pcmMilliseconds(file);
}

std::optional<qint64> WavFile::pcmMilliseconds(QIODevice &file)
{
    const QByteArray riff = file.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    constexpr quint16 kPcm = 1;
    quint32 bytesPerSecond = 0;
    // Chunks follow one another: "fmt " (format tag, channels, sample rate,
    // bytes per second, ...) comes before "data".
    for (;;) {
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            return std::nullopt;
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray format = file.read(12);
            if (format.size() != 12 || qFromLittleEndian<quint16>(format.constData()) != kPcm)
                return std::nullopt;
            bytesPerSecond = qFromLittleEndian<quint32>(format.constData() + 8);
            if (bytesPerSecond == 0)
                return std::nullopt;
            if (!file.seek(file.pos() - 12))
                return std::nullopt;
        } else if (header.startsWith("data")) {
            if (bytesPerSecond == 0)
                return std::nullopt;
            return qint64(size) * 1000 / bytesPerSecond;
        }
        if (!file.seek(file.pos() + size + (size & 1)))
            return std::nullopt;
    }
}
