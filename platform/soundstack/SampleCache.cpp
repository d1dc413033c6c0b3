// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SampleCache.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <optional>

namespace {

constexpr int kWaitMs = 3000;

std::optional<pa_sample_format_t> sampleFormat(quint16 bits)
{
    switch (bits) {
    case 8:
        return PA_SAMPLE_U8;
    case 16:
        return PA_SAMPLE_S16LE;
    case 24:
        return PA_SAMPLE_S24LE;
    case 32:
        return PA_SAMPLE_S32LE;
    default:
        return std::nullopt;
    }
}

} // namespace

SampleCache *SampleCache::system()
{
    static const std::unique_ptr<SampleCache> cache = [] {
        std::unique_ptr<SampleCache> opened(new SampleCache);
        if (!opened->open())
            opened.reset();
        return opened;
    }();
    return cache.get();
}

bool SampleCache::open()
{
    mainloop_ = pa_mainloop_new();
    if (!mainloop_)
        return false;
    pa_mainloop_set_poll_func(mainloop_, &SampleCache::poll, this);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { runPending(); });

    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tavimo");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "tavimo");
    context_ = pa_context_new_with_proplist(pa_mainloop_get_api(mainloop_), "Tavimo", properties);
    pa_proplist_free(properties);
    playProperties_ = pa_proplist_new();
    if (!context_)
        return false;
    // Never start a sound server of our own: no server, no sample cache.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    const bool ready =
        waitUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; }, kWaitMs);
    runPending();
    return ready;
}

SampleCache::~SampleCache()
{
    notifiers_.clear();
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (mainloop_)
        pa_mainloop_free(mainloop_);
    if (playProperties_)
        pa_proplist_free(playProperties_);
}

int SampleCache::poll(pollfd *fds, unsigned long count, int timeoutMs, void *self)
{
    auto *const cache = static_cast<SampleCache *>(self);
    cache->watched_.assign(fds, fds + count);
    cache->nextTimeoutMs_ = timeoutMs;
    return ::poll(fds, count, cache->blocking_ ? timeoutMs : 0);
}

void SampleCache::runPending()
{
    // A few rounds: one round's work (an answer read) can make more (a
    // callback's request to write).
    for (int round = 0; round < 8; ++round) {
        if (pa_mainloop_prepare(mainloop_, -1) < 0 || pa_mainloop_poll(mainloop_) < 0)
            break;
        if (pa_mainloop_dispatch(mainloop_) <= 0)
            break;
    }
    // Watch, from the event loop, the sockets the connection waits to write
    // to. What the server sends is read here, the next time the program plays
    // or asks about a sound or the connection's own timer comes: the answers
    // themselves wake nothing.
    std::map<int, std::unique_ptr<QSocketNotifier>> kept;
    for (const pollfd &watched : watched_) {
        if (!(watched.events & POLLOUT))
            continue;
        auto found = notifiers_.find(watched.fd);
        if (found != notifiers_.end()) {
            kept.insert(std::move(*found));
            notifiers_.erase(found);
            continue;
        }
        auto notifier =
            std::make_unique<QSocketNotifier>(qintptr(watched.fd), QSocketNotifier::Write);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { runPending(); });
        kept.emplace(watched.fd, std::move(notifier));
    }
    notifiers_ = std::move(kept);
    if (nextTimeoutMs_ >= 0)
        timer_.start(std::max(nextTimeoutMs_, 1));
    else
        timer_.stop();
}

bool SampleCache::waitUntil(const std::function<bool()> &done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    bool result = false;
    for (;;) {
        if (done()) {
            result = true;
            break;
        }
        if (deadline.hasExpired() || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            break;
        // Blocks in poll() on the connection's own sockets only, so no other
        // event of the program runs meanwhile; bounded by the deadline.
        blocking_ = true;
        const int remaining = int(std::min<qint64>(deadline.remainingTime(), milliseconds));
        const bool ok = pa_mainloop_prepare(mainloop_, std::max(remaining, 1) * 1000) >= 0 &&
                        pa_mainloop_poll(mainloop_) >= 0 && pa_mainloop_dispatch(mainloop_) >= 0;
        blocking_ = false;
        if (!ok)
            break;
    }
    return result;
}

SampleCache::Outcome &SampleCache::newOutcome()
{
    return outcomes_.emplace_back();
}

QByteArray SampleCache::upload(const PcmSamples &pcm)
{
    if (pcm.samples.isEmpty())
        return {};
    const std::optional<pa_sample_format_t> format = sampleFormat(pcm.bitsPerSample);
    if (!format)
        return {};
    const pa_sample_spec sampleLayout{*format, pcm.sampleRate, static_cast<uint8_t>(pcm.channels)};
    if (pcm.channels > PA_CHANNELS_MAX || !pa_sample_spec_valid(&sampleLayout))
        return {};
    // The cache is the server's, shared by every program: a name made from
    // the sound itself never plays another program's sample by mistake. MD5
    // tells sounds apart as well as any digest, at a tenth of SHA-256's cost
    // here, and the upload comes in the middle of a count's step.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(
        QByteArrayView(reinterpret_cast<const char *>(&sampleLayout), sizeof sampleLayout));
    hash.addData(pcm.samples);
    const QByteArray name = "tavimo-" + hash.result().toHex();

    pa_stream *const stream = pa_stream_new(context_, name.constData(), &sampleLayout, nullptr);
    if (!stream)
        return {};
    const auto state = [stream] { return pa_stream_get_state(stream); };
    const bool uploaded =
        pa_stream_connect_upload(stream, size_t(pcm.samples.size())) == 0 &&
        waitUntil([&] { return state() != PA_STREAM_CREATING; }, kWaitMs) &&
        state() == PA_STREAM_READY &&
        pa_stream_write(stream, pcm.samples.constData(), size_t(pcm.samples.size()), nullptr, 0,
                        PA_SEEK_RELATIVE) == 0 &&
        pa_stream_finish_upload(stream) == 0 &&
        waitUntil([&] { return !PA_STREAM_IS_GOOD(state()); }, kWaitMs) &&
        state() == PA_STREAM_TERMINATED;
    if (!uploaded)
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    runPending();
    return uploaded ? name : QByteArray();
}

bool SampleCache::play(const QByteArray &name, Outcome &outcome)
{
    pa_operation *const operation = pa_context_play_sample_with_proplist(
        context_, name.constData(), nullptr, PA_VOLUME_NORM, playProperties_,
        [](pa_context *, uint32_t sinkInput, void *userdata) {
            auto *const outcome = static_cast<Outcome *>(userdata);
            outcome->sinkInput_ = sinkInput;
            ++outcome->answers_;
        },
        &outcome);
    if (!operation)
        return false;
    pa_operation_unref(operation);
    ++outcome.requests_;
    // Sends the request now, while the thread is awake anyway.
    runPending();
    return true;
}

void SampleCache::cancel(Outcome &outcome)
{
    if (!waitUntil([&] { return outcome.answers_ == outcome.requests_; }, kWaitMs))
        return;
    if (outcome.sinkInput_ == PA_INVALID_INDEX)
        return;
    if (pa_operation *const operation =
            pa_context_kill_sink_input(context_, outcome.sinkInput_, nullptr, nullptr))
        pa_operation_unref(operation);
    runPending();
}

bool SampleCache::failed(const Outcome &outcome)
{
    if (outcome.answers_ != outcome.requests_)
        runPending();
    return outcome.answers_ == outcome.requests_ && outcome.sinkInput_ == PA_INVALID_INDEX;
}
