#include "CachedSound.h"

std::unique_ptr<CachedSound> CachedSound::upload(SampleCache &cache, const QString &path,
                                                 qint64 milliseconds)
{
    ca_proplist *const sample = cache.upload(path);
    if (!sample)
        return nullptr;
    return std::unique_ptr<CachedSound>(new CachedSound(cache, sample, milliseconds));
}

CachedSound::CachedSound(SampleCache &cache, ca_proplist *sample, qint64 milliseconds)
    : cache_(cache), sample_(sample), outcome_(cache.newOutcome()), span_(milliseconds)
{}

CachedSound::~CachedSound()
{
    if (playing_ != 0)
        cache_.cancel(playing_);
    SampleCache::release(sample_);
}

void CachedSound::play()
{
    // Playing again starts from the beginning, as with every sound.
    if (span_.isOn())
        cache_.cancel(playing_);
    playing_ = cache_.play(sample_, outcome_);
    if (playing_ != 0)
        span_.start();
    else
        span_.end();
}

void CachedSound::stop()
{
    // Also past its length: the server may not be quite done with it.
    if (playing_ != 0)
        cache_.cancel(playing_);
    span_.end();
}

// The server reports the end once it has mixed the last samples, before they
// are heard: the file's length decides, unless the server gave the playing up.
bool CachedSound::isPlaying() const
{
    return span_.isOn() && !SampleCache::failed(outcome_, playing_);
}
