// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Any texts can be ordered, and the order is a strict one: never both ways,
// never a text newer than itself, and transitive. The input is split at NUL
// bytes into up to three texts. Leading zeros never count: a zero written
// before every run of digits changes no answer, however long the runs.
#include "updater/VersionIsNewer.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

// `text` with a "0" before each run of ASCII digits.
QString withLeadingZeros(const QString &text)
{
    QString padded;
    bool inNumber = false;
    for (const QChar c : text) {
        const bool digit = c.unicode() >= u'0' && c.unicode() <= u'9';
        if (digit && !inNumber)
            padded += u'0';
        padded += c;
        inNumber = digit;
    }
    return padded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = bytes.split('\0');
    const QString a = QString::fromUtf8(parts.value(0));
    const QString b = QString::fromUtf8(parts.value(1));
    const QString c = QString::fromUtf8(parts.value(2));

    const bool ab = VersionIsNewer(a, b);
    if (ab && VersionIsNewer(b, a))
        std::abort();
    if (VersionIsNewer(a, a))
        std::abort();
    if (ab && VersionIsNewer(b, c) && !VersionIsNewer(a, c))
        std::abort();
    if (VersionIsNewer(withLeadingZeros(a), b) != ab ||
        VersionIsNewer(a, withLeadingZeros(b)) != ab)
        std::abort();
    return 0;
}
