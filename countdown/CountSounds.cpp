// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "CountSounds.h"

#include "Countdown.h"
#include "app/core/App.h"
#include "app/core/SoundCatalogue.h"
#include "platform/sound/Sound.h"

CountSounds::CountSounds(Countdown &count, QObject *parent) : QObject(parent)
{
    connect(&count, &Countdown::warning, this, &CountSounds::warning);
    connect(&count, &Countdown::step, this, &CountSounds::step);
    connect(&count, &Countdown::ended, this, &CountSounds::ended);
    connect(&count, &Countdown::cleared, this, &CountSounds::cleared);
}

void CountSounds::warning()
{
    if (App *app = App::instance())
        app->PlaySound(app->CurrentWarning);
}

void CountSounds::step()
{
    // At the warning's step this finds the warning playing and does nothing.
    if (App *app = App::instance(); app && app->CurrentTicker != SoundCatalogue::noneName())
        app->PlayTicker(app->CurrentTicker);
}

void CountSounds::ended()
{
    App *app = App::instance();
    if (!app)
        return;
    if (app->s)
        app->s->stop();
    app->PlaySound(app->CurrentBuzzer);
}

void CountSounds::cleared()
{
    if (App *app = App::instance(); app && app->s && app->s->isPlaying())
        app->s->stop();
}
