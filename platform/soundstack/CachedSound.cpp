// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "CachedSound.h"

#include <utility>

std::unique_ptr<CachedSound> CachedSound::upload(SampleCache &cache, const PcmSamples &pcm)
{
    QByteArray name = cache.upload(pcm);
    if (name.isEmpty())
        return nullptr;
    return std::unique_ptr<CachedSound>(new CachedSound(cache, std::move(name)));
}

CachedSound::CachedSound(SampleCache &cache, QByteArray name)
    : cache_(cache), name_(std::move(name)), outcome_(cache.newOutcome())
{}

bool CachedSound::play()
{
    played_ = cache_.play(name_, outcome_);
    return played_;
}

void CachedSound::stop()
{
    // Also past its length: the server may not be quite done with it.
    if (played_)
        cache_.cancel(outcome_);
}

// The server tells nothing of the end, only that it could not play the
// sample at all.
bool CachedSound::failed() const
{
    return cache_.failed(outcome_);
}
