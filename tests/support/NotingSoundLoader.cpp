// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "NotingSoundLoader.h"

#include <utility>

namespace {

class NotingSound : public Sound
{
public:
    NotingSound(std::unique_ptr<Sound> sound, std::function<void()> onPlay)
        : sound_(std::move(sound)), onPlay_(std::move(onPlay))
    {}
    void play() override
    {
        onPlay_();
        sound_->play();
    }
    void stop() override { sound_->stop(); }
    bool isPlaying() const override { return sound_->isPlaying(); }

private:
    std::unique_ptr<Sound> sound_;
    std::function<void()> onPlay_;
};

} // namespace

NotingSoundLoader::NotingSoundLoader(SoundLoader &source,
                                     std::function<void(const QString &path)> onPlay)
    : source_(source), onPlay_(std::move(onPlay))
{}

std::unique_ptr<Sound> NotingSoundLoader::open(const QString &path)
{
    std::unique_ptr<Sound> sound = source_.open(path);
    if (!sound)
        return nullptr;
    return std::make_unique<NotingSound>(std::move(sound), [this, path] { onPlay_(path); });
}
