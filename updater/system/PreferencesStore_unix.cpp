// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "PreferencesStore.h"

#include "IniFile.h"
#include "SettingsFile.h"

#include <QLoggingCategory>

#include <optional>

namespace {

Q_LOGGING_CATEGORY(lcStore, "tavimo.preferences")

// `content` with each value set, or nothing when a value would not read back
// as written (the file is then left as it is).
std::optional<QByteArray> withValues(const QByteArray &content,
                                     const QList<std::pair<QString, QString>> &values)
{
    QByteArray written = content;
    for (const auto &[name, value] : values)
        written = IniFile::withValue(written, name, value);
    for (const auto &[name, value] : values) {
        if (!IniFile::readsBack(written, name, value))
            return std::nullopt;
    }
    return written;
}

// Says on standard error why the file was not used, once for each path and
// reason: a check reads and writes the values several times.
void report(QSet<QString> &told, const QString &path, SettingsFile::Outcome outcome)
{
    QString line;
    switch (outcome) {
    case SettingsFile::Outcome::Written:
    case SettingsFile::Outcome::Kept:
        return;
    case SettingsFile::Outcome::NotRegular:
        line = QStringLiteral("Stored values not used: %1 is not a regular file").arg(path);
        break;
    case SettingsFile::Outcome::TooLarge:
        line = QStringLiteral("Stored values not used: %1 is larger than %2 bytes")
                   .arg(path, QString::number(SettingsFile::kMaximumSize));
        break;
    case SettingsFile::Outcome::Locked:
        line =
            QStringLiteral("Stored values not written: %1 is locked by another process").arg(path);
        break;
    case SettingsFile::Outcome::Unreadable:
    case SettingsFile::Outcome::Failed:
        line = QStringLiteral("Could not write the stored values to %1").arg(path);
        break;
    }
    if (told.contains(line))
        return;
    told.insert(line);
    qCWarning(lcStore).noquote() << line;
}

} // namespace

// The file is written line by line rather than through QSettings, which would
// rewrite the whole file from what it understood of it: lines it cannot read
// would be lost or turned into values of their own ("@Invalid()").
void PreferencesStore::save(const QString & /*regkeyname*/, const QString &name,
                            const QString &value)
{
    const SettingsFile file(iniFilePath());
    report(told_, file.path(), file.update([&](const QByteArray &content) {
        return withValues(content, {{name, value}});
    }));
}

void PreferencesStore::saveNewest(const QString & /*regkeyname*/, const QString &timeName,
                                  qint64 time, const QList<std::pair<QString, QString>> &values)
{
    const SettingsFile file(iniFilePath());
    report(told_, file.path(),
           file.update([&](const QByteArray &content) -> std::optional<QByteArray> {
               // Decided on the file as it is under the lock: another running copy
               // may have stored a newer time since this one read it.
               if (timeOf(IniFile::valueIn(content, timeName).toString()) > time)
                   return std::nullopt;
               QList<std::pair<QString, QString>> all{{timeName, QString::number(time)}};
               all += values;
               return withValues(content, all);
           }));
}

// Read from the bytes of the file, which only SettingsFile opens: QSettings
// would open whatever is at the path and wait there for a FIFO's writer.
QString PreferencesStore::load(const QString & /*regkeyname*/, const QString &name)
{
    const SettingsFile file(iniFilePath());
    const SettingsFile::Content content = file.read();
    switch (content.kind) {
    case SettingsFile::Kind::Regular:
        break;
    case SettingsFile::Kind::NotRegular:
        report(told_, file.path(), SettingsFile::Outcome::NotRegular);
        return {};
    case SettingsFile::Kind::TooLarge:
        report(told_, file.path(), SettingsFile::Outcome::TooLarge);
        return {};
    case SettingsFile::Kind::Missing:
    case SettingsFile::Kind::Unreadable:
        return {};
    }
    const QVariant value = IniFile::valueIn(content.bytes, name);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
