#pragma once

#include "Sound.h"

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

    // Every sound name, in catalogue order.
    static QStringList names();
    // The sounds offered for each use, in the order they are offered after "None".
    static QStringList tickerNames();
    static QStringList warningNames();
    static QStringList buzzerNames();

    // Tickers
    Accessor ClockTick{"Clock Tick"};
    Accessor ClockTickFast{"Clock Tick Fast"};
    Accessor HeartBeat{"Heart Beat"};
    // Warnings
    Accessor HeartMonitorBeep{"Heart Monitor Beep"};
    Accessor HurryUp{"Hurry Up"};
    // Buzzers
    Accessor AoogaHorn{"Aooga Horn"};
    Accessor Buzzer{"Buzzer"};
    Accessor CrowdDoh{"Crowd Doh"};
    Accessor DogBark{"Dog Bark"};
    Accessor Explode{"Explode"};
    Accessor Explosion{"Explosion"};
    Accessor Fanfare{"Fanfare"};
    Accessor Fart{"Fart"};
    Accessor FiretruckSiren{"Firetruck Siren"};
    Accessor Foghorn{"Foghorn"};
    Accessor HitHard{"Hit Hard"};
    Accessor M16{"M16"};
    Accessor MachineGun{"Machine Gun"};
    Accessor Missile{"Missile"};
    Accessor PhoneRing{"Phone Ring"};
    Accessor PhonesRing{"Phones Ring"};
    Accessor SchoolBell{"School Bell"};
    Accessor ScreamShutUp{"Scream Shut Up"};
    Accessor Scream{"Scream"};
    Accessor Shotgunreload{"Shotgun reload"};
    Accessor Shotgun{"Shotgun"};
    Accessor Thunder{"Thunder"};
    Accessor TruckHorn{"Truck Horn"};
    Accessor TugboatHorn{"Tugboat Horn"};
    Accessor VWHorn{"VW Horn"};
    Accessor Warning{"Warning"};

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
