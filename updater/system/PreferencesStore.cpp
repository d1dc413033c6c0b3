// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "PreferencesStore.h"

#include "platform/common/BuildConfig.h"

#include <QStandardPaths>

// save() and load() are each system's own: PreferencesStore_unix.cpp,
// PreferencesStore_win.cpp and PreferencesStore_mac.cpp.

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
