// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

// Whether the system has a sound output for Qt Multimedia to play on. Without
// one, Qt would complain at every sound ("No audio device detected"), at every
// second of a count; the program asks first and says it once instead.
class SoundOutputs
{
public:
    // True when there is an output now. The first call that finds none says
    // so in one line (a warning of the category tavimo.sound); later calls say
    // nothing until an output has been found again.
    static bool available();
    // Whether there is an output now, without a word.
    static bool present();
};
