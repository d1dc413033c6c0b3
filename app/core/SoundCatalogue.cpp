// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SoundCatalogue.h"

#include "platform/desktop/ResourceFolder.h"

#include <algorithm>

Sound *SoundCatalogue::Accessor::operator()()
{
    if (!loaded) {
        loaded = true;
        const QString file = ResourceFolder::current().filePath(name_ + QStringLiteral(".wav"));
        if (!file.isEmpty())
            permaSound = SoundLoader::current().open(file);
    }
    return permaSound.get();
}

SoundCatalogue::Accessor *SoundCatalogue::find(const QString &name)
{
    return findAmong(all_.size(), name);
}

SoundCatalogue::Accessor *SoundCatalogue::findTicker(const QString &name)
{
    return findAmong(kTickers, name);
}

SoundCatalogue::Accessor *SoundCatalogue::findAmong(qsizetype count, const QString &name) const
{
    const auto end = all_.begin() + count;
    const auto found = std::find_if(
        all_.begin(), end, [&name](const Accessor *sound) { return sound->name() == name; });
    return found == end ? nullptr : *found;
}

QStringList SoundCatalogue::names()
{
    // The names live in the accessors; a catalogue that is never asked for a
    // sound reads no files.
    static const QStringList all = [] {
        const SoundCatalogue catalogue;
        QStringList result;
        for (const Accessor *sound : catalogue.all_)
            result.append(sound->name());
        return result;
    }();
    return all;
}

QStringList SoundCatalogue::tickerNames()
{
    return names().mid(0, kTickers);
}

QStringList SoundCatalogue::warningNames()
{
    return names().mid(kTickers, kWarnings);
}

QStringList SoundCatalogue::buzzerNames()
{
    return names().mid(kTickers + kWarnings);
}
