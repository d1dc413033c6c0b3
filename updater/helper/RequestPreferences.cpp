// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "RequestPreferences.h"

// One program's values only: the key name tells nothing here.
void RequestPreferences::save(const QString &, const QString &name, const QString &value)
{
    values_.insert(name, value);
}

void RequestPreferences::saveNewest(const QString &regkeyname, const QString &timeName, qint64 time,
                                    const QList<std::pair<QString, QString>> &values)
{
    saveNewestOneByOne(regkeyname, timeName, time, values);
}

QString RequestPreferences::load(const QString &, const QString &name)
{
    return values_.value(name);
}
