// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/system/PreferencesStore.h"

#include <QHash>
#include <QString>

// The stored values a job needs, as the timer sent them, held in memory: the
// helper's checker reads and writes them as it would the user's store, and
// the helper reports what changed for the timer to store. Nothing reaches
// the user's own store from here.
class RequestPreferences : public PreferencesStore
{
public:
    void save(const QString &regkeyname, const QString &name, const QString &value) override;
    void saveNewest(const QString &regkeyname, const QString &timeName, qint64 time,
                    const QList<std::pair<QString, QString>> &values) override;
    QString load(const QString &regkeyname, const QString &name) override;

private:
    QHash<QString, QString> values_;
};
