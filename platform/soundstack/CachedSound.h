// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "SampleCache.h"
#include "SoundStack.h"

// A sound kept in the sound server's sample cache: uploaded when it is made,
// and each play is one request to the server.
class CachedSound : public StackVoice
{
public:
    // The sound of `pcm`, or nullptr when the cache does not take it.
    static std::unique_ptr<CachedSound> upload(SampleCache &cache, const PcmSamples &pcm);
    ~CachedSound() override = default;
    Q_DISABLE_COPY_MOVE(CachedSound)

    bool play() override;
    void stop() override;
    bool failed() const override;

private:
    CachedSound(SampleCache &cache, QByteArray name);

    SampleCache &cache_;
    QByteArray name_;
    SampleCache::Outcome &outcome_;
    bool played_ = false;
};
