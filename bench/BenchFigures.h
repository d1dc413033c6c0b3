// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

// Small helpers the benchmarks share to turn runs into figures.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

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

// The shared objects `process` maps (/proc/PROCESS/maps): the distinct files
// whose name holds ".so", sorted.
inline QStringList mappedSharedObjects(const QString &process)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> paths;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // Address, permissions, offset, device, inode, then the path.
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        const QString name = path.section(QLatin1Char('/'), -1);
        if (name.contains(QLatin1String(".so")) && !path.endsWith(QLatin1String(" (deleted)")))
            paths.insert(path);
    }
    QStringList sorted(paths.begin(), paths.end());
    sorted.sort();
    return sorted;
}

// The resident memory in KiB of each file `process` maps (Rss of
// /proc/PROCESS/smaps, summed over the file's mappings).
inline QMap<QString, qint64> residentKiBByFile(const QString &process)
{
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(process));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, qint64> resident;
    QString path;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            if (!path.isEmpty())
                resident[path] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
        } else if (!line.isEmpty() && !line.left(line.indexOf(' ')).endsWith(':')) {
            // A mapping's first line (its fields are "Name: value"): address
            // range, permissions, offset, device, inode, then the path if any.
            const qsizetype slash = line.indexOf('/');
            path = slash < 0 ? QString() : QString::fromLocal8Bit(line.mid(slash));
        }
    }
    return resident;
}

// The processes started by `pid`, by their children, and so on (/proc/N/stat).
inline QList<qint64> descendants(qint64 pid)
{
    QList<QPair<qint64, qint64>> parents; // (process, its parent)
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 process = entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "PID (NAME) STATE PPID ...": the name may hold spaces and parentheses.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        parents.append({process, fields.value(1).toLongLong()});
    }
    QList<qint64> found{pid};
    for (qsizetype i = 0; i < found.size(); ++i)
        for (const auto &[process, parent] : parents)
            if (parent == found[i] && !found.contains(process))
                found.append(process);
    found.removeFirst();
    return found;
}

} // namespace BenchFigures
