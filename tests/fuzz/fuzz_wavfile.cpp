// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any bytes given as a WAV file are read without a fault, and a length found
// is never negative.
#include "platform/sound/WavFile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<qint64> milliseconds = WavFile::pcmMilliseconds(buffer);
    if (milliseconds && *milliseconds < 0)
        std::abort();
    return 0;
}
