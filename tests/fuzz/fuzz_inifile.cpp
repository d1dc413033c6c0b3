// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The settings file as anything may have left it: writing a value into it
// through the store either gives a file QSettings reads that value back from,
// which the store reads back too and writing the value again leaves as it is,
// or leaves the file exactly as it was.
#include "updater/system/IniFile.h"
#include "updater/system/PreferencesStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

void write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(content) != content.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int * /*argc*/, char *** /*argv*/)
{
    static QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QDir().mkpath(QFileInfo(PreferencesStore::iniFilePath()).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input: the value's text, a NUL, then the file.
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\0');
    const QString value = QString::fromUtf8(split < 0 ? QByteArray() : input.first(split));
    const QByteArray content = split < 0 ? input : input.sliced(split + 1);
    const QString key = QStringLiteral("LastUpdateVersion");

    PreferencesStore &store = PreferencesStore::system();
    const QString path = PreferencesStore::iniFilePath();
    write(path, content);
    store.save({}, key, value);
    const QByteArray written = contentOf(path);
    if (written == content && store.load({}, key) != value)
        return 0; // left as it was
    if (store.load({}, key) != value)
        std::abort();

    // QSettings itself, from a file of a new name each time: it keeps what
    // it read of a file while its size and time stamp stay the same.
    static QTemporaryDir folder;
    static quint64 runs = 0;
    const QString copy = folder.filePath(QString::number(++runs) + QStringLiteral(".conf"));
    write(copy, written);
    const QVariant read = QSettings(copy, QSettings::IniFormat).value(key);
    if (read.typeId() != QMetaType::QString || read.toString() != value)
        std::abort();
    QFile::remove(copy);

    store.save({}, key, value);
    if (contentOf(path) != written)
        std::abort();
    return 0;
}
