// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QObject>

class Countdown;

// Plays a count's sounds by the application object's rules and settings (the
// application object of the moment; without one the count is silent): the
// warning when ten seconds are left, the ticker at every step unless it is
// "None", and at the end the buzzer after stopping whatever still sounds; a
// reset silences the slot. Each sound's name is read as it is due, so a
// change in Preferences takes effect at its next use.
class CountSounds : public QObject
{
    Q_OBJECT

public:
    // Listens to `count`. Made before the count's other listeners, so that
    // each step's sounds start before anything slower (the bus) is told of it.
    explicit CountSounds(Countdown &count, QObject *parent = nullptr);

private:
    void warning();
    void step();
    void ended();
    void cleared();
};
