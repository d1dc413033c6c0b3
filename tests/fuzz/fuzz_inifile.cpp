// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The settings file as anything may have left it: writing a value into it
// either gives a file QSettings reads that value back from, which writing the
// value again leaves as it is, or leaves the file exactly as it was.
#include "updater/system/IniFile.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input: the value's text, a NUL, then the file.
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\0');
    const QString value = QString::fromUtf8(split < 0 ? QByteArray() : input.first(split));
    const QByteArray content = split < 0 ? input : input.sliced(split + 1);
    const QString key = QStringLiteral("LastUpdateVersion");

    // A new name each time: QSettings keeps what it read of a file while its
    // size and time stamp stay the same.
    static QTemporaryDir folder;
    static quint64 runs = 0;
    const QString path = folder.filePath(QString::number(++runs) + QStringLiteral(".conf"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(content) != content.size())
            std::abort();
    }
    if (!IniFile::setValue(path, key, value)) {
        if (contentOf(path) != content)
            std::abort();
        QFile::remove(path);
        return 0;
    }
    const QByteArray written = contentOf(path);
    const QVariant read = QSettings(path, QSettings::IniFormat).value(key);
    if (read.typeId() != QMetaType::QString || read.toString() != value)
        std::abort();
    if (!IniFile::setValue(path, key, value) || contentOf(path) != written)
        std::abort();
    QFile::remove(path);
    return 0;
}
