// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "PreferencesStore.h"

#include <QLoggingCategory>
#include <QSettings>

namespace {

Q_LOGGING_CATEGORY(lcStore, "tavimo.preferences")

QString registryKey(const QString &regkeyname)
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + regkeyname;
}

} // namespace

void PreferencesStore::save(const QString &regkeyname, const QString &name, const QString &value)
{
    QSettings settings(registryKey(regkeyname), QSettings::NativeFormat);
    settings.setValue(name, value);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qCWarning(lcStore) << "Could not write the stored values to" << settings.fileName();
}

QString PreferencesStore::load(const QString &regkeyname, const QString &name)
{
    const QSettings settings(registryKey(regkeyname), QSettings::NativeFormat);
    return settings.value(name).toString();
}

void PreferencesStore::saveNewest(const QString &regkeyname, const QString &timeName, qint64 time,
                                  const QList<std::pair<QString, QString>> &values)
{
    saveNewestOneByOne(regkeyname, timeName, time, values);
}
