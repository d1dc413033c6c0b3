// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ModuleSoundStack.h"

#include "EffectSound.h"

#ifdef TAVIMO_HAVE_SAMPLE_CACHE
#include "CachedSound.h"
#include "SampleCache.h"
#endif

std::unique_ptr<StackVoice> ModuleSoundStack::effect(const QString &path)
{
    return std::make_unique<EffectSound>(path);
}

bool ModuleSoundStack::hasSampleCache()
{
#ifdef TAVIMO_HAVE_SAMPLE_CACHE
    return SampleCache::system() != nullptr;
#else
    return false;
#endif
}

std::unique_ptr<StackVoice> ModuleSoundStack::cached([[maybe_unused]] const PcmSamples &pcm)
{
#ifdef TAVIMO_HAVE_SAMPLE_CACHE
    if (SampleCache *const cache = SampleCache::system())
        return CachedSound::upload(*cache, pcm);
#endif
    return nullptr;
}

// The entry the program resolves by name (kSoundStackEntryName).
extern "C" Q_DECL_EXPORT SoundStack *tavimo_sound_stack()
{
    static ModuleSoundStack stack;
    return &stack;
}
