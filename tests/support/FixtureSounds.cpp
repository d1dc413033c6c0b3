// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FixtureSounds.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <cmath>
#include <numbers>

FixtureSounds::FixtureSounds(const QStringList &names)
{
    int frequency = 300;
    for (const QString &name : names) {
        writeWav(dir_.filePath(name + QStringLiteral(".wav")), 40, 210, frequency);
        frequency += 50;
    }
}

void FixtureSounds::remove(const QString &name) const
{
    QFile::remove(dir_.filePath(name + QStringLiteral(".wav")));
}

bool FixtureSounds::writeWav(const QString &path, int toneMs, int silenceMs, int frequency,
                             int sampleRate)
{
    const qint64 toneSamples = qint64(sampleRate) * toneMs / 1000;
    const qint64 samples = toneSamples + qint64(sampleRate) * silenceMs / 1000;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (qint64 i = 0; i < samples; ++i) {
        const double value =
            i < toneSamples ? 0.5 * std::sin(2 * std::numbers::pi * frequency * i / sampleRate) : 0;
        out << static_cast<qint16>(std::lround(value * 32767));
    }
    return writePcmWav(path, 16, 1, sampleRate, data);
}

bool FixtureSounds::writePcmWav(const QString &path, int bits, int channels, int sampleRate,
                                const QByteArray &samples)
{
    const int frameBytes = channels * bits / 8;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(sampleRate)
        << quint32(sampleRate * frameBytes) << quint16(frameBytes) << quint16(bits);
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), int(samples.size()));
    return out.status() == QDataStream::Ok;
}
