// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/sound/Sound.h"

#include <QHash>
#include <QStringList>

#include <functional>

// Opens sounds that make no noise: each plays for a set number of ticks of the
// current tick clock, and every play and stop is recorded. Like the system's
// loader it opens only files that exist. Outlives the sounds it made.
class FakeSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> open(const QString &path) override;

    // Every path asked for, in order.
    QStringList opened;
    // "+Name" for each play, "-Name" for each stop, in order.
    QStringList events;
    // Called with each event as it happens.
    std::function<void(const QString &event)> onEvent;
    // How many ticks each sound plays, by sound name; others play defaultLength.
    QHash<QString, qint32> lengths;
    qint32 defaultLength = 20;

    // Notes an event of one of its sounds.
    void record(const QString &event);
};
