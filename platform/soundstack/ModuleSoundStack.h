// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "SoundStack.h"

// The stack the module offers: Qt Multimedia's sound effects, and the sound
// server's sample cache where the module is built with it.
class ModuleSoundStack : public SoundStack
{
public:
    std::unique_ptr<StackVoice> effect(const QString &path) override;
    bool hasSampleCache() override;
    std::unique_ptr<StackVoice> cached(const PcmSamples &pcm) override;
};
