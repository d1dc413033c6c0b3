// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "PreferencesStore.h"

#include "platform/common/BuildConfig.h"

#include <QStandardPaths>

// save(), saveNewest() and load() are each system's own:
// PreferencesStore_unix.cpp, PreferencesStore_win.cpp and
// PreferencesStore_mac.cpp.

QString PreferencesStore::iniFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QLatin1Char('/') + QString::fromUtf8(BuildConfig::kOrganizationName) + QLatin1Char('/') +
           QString::fromUtf8(BuildConfig::kApplicationName) + QStringLiteral(".conf");
}

PreferencesStore &PreferencesStore::system()
{
    static PreferencesStore store;
    return store;
}

qint64 PreferencesStore::timeOf(const QString &text)
{
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    return ok && seconds > 0 ? seconds : 0;
}

void PreferencesStore::saveNewestOneByOne(const QString &regkeyname, const QString &timeName,
                                          qint64 time,
                                          const QList<std::pair<QString, QString>> &values)
{
    if (timeOf(load(regkeyname, timeName)) > time)
        return;
    save(regkeyname, timeName, QString::number(time));
    for (const auto &[name, value] : values)
        save(regkeyname, name, value);
}
