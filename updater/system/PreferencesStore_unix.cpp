// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "PreferencesStore.h"

#include "IniFile.h"

#include <QLoggingCategory>
#include <QSettings>

namespace {

Q_LOGGING_CATEGORY(lcStore, "tavimo.preferences")

} // namespace

// Written line by line rather than through QSettings, which would rewrite the
// whole file from what it understood of it: lines it cannot read would be
// lost or turned into values of their own ("@Invalid()").
void PreferencesStore::save(const QString & /*regkeyname*/, const QString &name,
                            const QString &value)
{
    const QString path = iniFilePath();
    if (!IniFile::setValue(path, name, value))
        qCWarning(lcStore) << "Could not write the stored values to" << path;
}

QString PreferencesStore::load(const QString & /*regkeyname*/, const QString &name)
{
    const QSettings settings(iniFilePath(), QSettings::IniFormat);
    const QVariant value = settings.value(name);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}
