// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/sound/Sound.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// The 31 sounds the program can play, each a WAV file in the resources folder
// named after the sound. A sound's file is read at its first use and never
// again, whether or not that worked; a missing or unreadable file makes that
// sound silent for good, without a report.
class SoundCatalogue
{
public:
    // One sound of the catalogue: calling it gives the sound, or nullptr.
    class Accessor
    {
    public:
        explicit Accessor(const char *name) : name_(QString::fromLatin1(name)) {}
        Q_DISABLE_COPY_MOVE(Accessor)

        QString name() const { return name_; }
        Sound *operator()();

        bool loaded = false;
        std::unique_ptr<Sound> permaSound;

    private:
        QString name_;
    };

    SoundCatalogue() = default;
    Q_DISABLE_COPY_MOVE(SoundCatalogue)

    // The accessor of a sound name, or nullptr for a name not in the catalogue.
    Accessor *find(const QString &name);
    // The same, among the three ticker sounds only.
    Accessor *findTicker(const QString &name);

    // The name that stands for no sound in the stored values and the lists.
    static QString noneName() { return QStringLiteral("None"); }

    // Every sound name, in catalogue order.
    static QStringList names();
    // The sounds offered for each use, in the order they are offered after "None".
    // Their names are also what the lists show, translated in context "SoundCatalogue".
    static QStringList tickerNames();
    static QStringList warningNames();
    static QStringList buzzerNames();

    // Tickers
    Accessor ClockTick{QT_TRANSLATE_NOOP("SoundCatalogue", "Clock Tick")};
    Accessor ClockTickFast{QT_TRANSLATE_NOOP("SoundCatalogue", "Clock Tick Fast")};
    Accessor HeartBeat{QT_TRANSLATE_NOOP("SoundCatalogue", "Heart Beat")};
    // Warnings
    Accessor HeartMonitorBeep{QT_TRANSLATE_NOOP("SoundCatalogue", "Heart Monitor Beep")};
    Accessor HurryUp{QT_TRANSLATE_NOOP("SoundCatalogue", "Hurry Up")};
    // Buzzers
    Accessor AoogaHorn{QT_TRANSLATE_NOOP("SoundCatalogue", "Aooga Horn")};
    Accessor Buzzer{QT_TRANSLATE_NOOP("SoundCatalogue", "Buzzer")};
    Accessor CrowdDoh{QT_TRANSLATE_NOOP("SoundCatalogue", "Crowd Doh")};
    Accessor DogBark{QT_TRANSLATE_NOOP("SoundCatalogue", "Dog Bark")};
    Accessor Explode{QT_TRANSLATE_NOOP("SoundCatalogue", "Explode")};
    Accessor Explosion{QT_TRANSLATE_NOOP("SoundCatalogue", "Explosion")};
    Accessor Fanfare{QT_TRANSLATE_NOOP("SoundCatalogue", "Fanfare")};
    Accessor Fart{QT_TRANSLATE_NOOP("SoundCatalogue", "Fart")};
    Accessor FiretruckSiren{QT_TRANSLATE_NOOP("SoundCatalogue", "Firetruck Siren")};
    Accessor Foghorn{QT_TRANSLATE_NOOP("SoundCatalogue", "Foghorn")};
    Accessor HitHard{QT_TRANSLATE_NOOP("SoundCatalogue", "Hit Hard")};
    Accessor M16{QT_TRANSLATE_NOOP("SoundCatalogue", "M16")};
    Accessor MachineGun{QT_TRANSLATE_NOOP("SoundCatalogue", "Machine Gun")};
    Accessor Missile{QT_TRANSLATE_NOOP("SoundCatalogue", "Missile")};
    Accessor PhoneRing{QT_TRANSLATE_NOOP("SoundCatalogue", "Phone Ring")};
    Accessor PhonesRing{QT_TRANSLATE_NOOP("SoundCatalogue", "Phones Ring")};
    Accessor SchoolBell{QT_TRANSLATE_NOOP("SoundCatalogue", "School Bell")};
    Accessor ScreamShutUp{QT_TRANSLATE_NOOP("SoundCatalogue", "Scream Shut Up")};
    Accessor Scream{QT_TRANSLATE_NOOP("SoundCatalogue", "Scream")};
    Accessor Shotgunreload{QT_TRANSLATE_NOOP("SoundCatalogue", "Shotgun reload")};
    Accessor Shotgun{QT_TRANSLATE_NOOP("SoundCatalogue", "Shotgun")};
    Accessor Thunder{QT_TRANSLATE_NOOP("SoundCatalogue", "Thunder")};
    Accessor TruckHorn{QT_TRANSLATE_NOOP("SoundCatalogue", "Truck Horn")};
    Accessor TugboatHorn{QT_TRANSLATE_NOOP("SoundCatalogue", "Tugboat Horn")};
    Accessor VWHorn{QT_TRANSLATE_NOOP("SoundCatalogue", "VW Horn")};
    Accessor Warning{QT_TRANSLATE_NOOP("SoundCatalogue", "Warning")};

private:
    static constexpr qsizetype kTickers = 3;
    static constexpr qsizetype kWarnings = 2;

    // The first `count` accessors in catalogue order.
    Accessor *findAmong(qsizetype count, const QString &name) const;

    // In catalogue order: the tickers, the warnings, then the buzzers.
    const std::array<Accessor *, 31> all_{
        &ClockTick,     &ClockTickFast,  &HeartBeat,  &HeartMonitorBeep, &HurryUp,      &AoogaHorn,
        &Buzzer,        &CrowdDoh,       &DogBark,    &Explode,          &Explosion,    &Fanfare,
        &Fart,          &FiretruckSiren, &Foghorn,    &HitHard,          &M16,          &MachineGun,
        &Missile,       &PhoneRing,      &PhonesRing, &SchoolBell,       &ScreamShutUp, &Scream,
        &Shotgunreload, &Shotgun,        &Thunder,    &TruckHorn,        &TugboatHorn,  &VWHorn,
        &Warning};
};
