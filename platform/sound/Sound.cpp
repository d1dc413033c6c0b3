// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Sound.h"

#include "SoundStackModule.h"
#include "StackSound.h"
#include "WavFile.h"

#include "platform/soundstack/SoundStack.h"

#include <optional>

namespace {

// Sound effects of the audio stack; a silent sound of the file's length where
// the stack cannot be loaded.
class EffectSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> open(const QString &path) override
    {
        const std::optional<qint64> milliseconds = WavFile::pcmMilliseconds(path);
        if (!milliseconds)
            return nullptr;
        SoundStack *const stack = SoundStackModule::system().stack();
        return std::make_unique<StackSound>(stack ? stack->effect(path) : nullptr, *milliseconds);
    }
};

class CachedSoundLoader : public SoundLoader
{
public:
    explicit CachedSoundLoader(SoundStack &stack) : stack_(stack) {}
    std::unique_ptr<Sound> open(const QString &path) override
    {
        const std::optional<qint64> milliseconds = WavFile::pcmMilliseconds(path);
        if (!milliseconds)
            return nullptr;
        const std::optional<WavFile::Pcm> pcm = WavFile::readPcm(path);
        if (!pcm)
            return nullptr;
        std::unique_ptr<StackVoice> voice = stack_.cached(*pcm);
        if (!voice)
            return nullptr;
        return std::make_unique<StackSound>(std::move(voice), *milliseconds);
    }

private:
    SoundStack &stack_;
};

// The sample cache where the sound server has one, sound effects otherwise,
// also for a file the cache refuses.
class SystemSoundLoader : public SoundLoader
{
public:
    std::unique_ptr<Sound> open(const QString &path) override
    {
        // A file that cannot play loads no audio stack.
        if (!WavFile::pcmMilliseconds(path))
            return nullptr;
        if (SoundLoader *const cached = SoundLoader::sampleCache()) {
            if (std::unique_ptr<Sound> sound = cached->open(path))
                return sound;
        }
        return SoundLoader::effects().open(path);
    }
};

} // namespace

SoundLoader &SoundLoader::system()
{
    static SystemSoundLoader loader;
    return loader;
}

SoundLoader &SoundLoader::effects()
{
    static EffectSoundLoader loader;
    return loader;
}

SoundLoader *SoundLoader::sampleCache()
{
    SoundStack *const stack = SoundStackModule::system().stack();
    if (stack && stack->hasSampleCache()) {
        static CachedSoundLoader loader(*stack);
        return &loader;
    }
    return nullptr;
}
