// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

// Small helpers the benchmarks share to turn runs into figures.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>

namespace BenchFigures {

inline double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A memory figure of /proc/PROCESS/status in KiB ("VmRSS:", "VmHWM:", ...) of
// `process` ("self" or a process id); -1 when it cannot be read.
inline qint64 statusKiB(const QString &process, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace BenchFigures
