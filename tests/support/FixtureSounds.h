// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/ResourceFolder.h"

#include <QStringList>
#include <QTemporaryDir>

// A resources folder made for a test, holding a real WAV file (a short 16-bit
// PCM tone) for each sound name it is given.
class FixtureSounds : public ResourceFolder
{
public:
    explicit FixtureSounds(const QStringList &names);

    QString path() const override { return dir_.path(); }
    void remove(const QString &name) const;

    // A mono 16-bit PCM WAV file: a sine tone, then silence.
    static bool writeWav(const QString &path, int toneMs, int silenceMs, int frequency,
                         int sampleRate = 22050);
    // A PCM WAV file of any layout, holding `samples` as they are given.
    static bool writePcmWav(const QString &path, int bits, int channels, int sampleRate,
                            const QByteArray &samples);

private:
    QTemporaryDir dir_;
};
