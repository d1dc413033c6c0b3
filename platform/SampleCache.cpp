#include "SampleCache.h"

#include "WavFile.h"

#include <QCryptographicHash>

#include <pulse/pulseaudio.h>

namespace {

constexpr int kWaitMs = 3000;

// Holds the connection's main loop locked for as long as it lives.
class Locked
{
public:
    explicit Locked(pa_threaded_mainloop *mainloop) : mainloop_(mainloop)
    {
        pa_threaded_mainloop_lock(mainloop_);
    }
    ~Locked() { pa_threaded_mainloop_unlock(mainloop_); }
    Q_DISABLE_COPY_MOVE(Locked)

private:
    pa_threaded_mainloop *mainloop_;
};

void wakeWaiter(pa_threaded_mainloop *mainloop)
{
    pa_threaded_mainloop_signal(mainloop, 0);
}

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
    mainloop_ = pa_threaded_mainloop_new();
    if (!mainloop_)
        return false;
    pa_proplist *properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tavimo");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "tavimo");
    context_ =
        pa_context_new_with_proplist(pa_threaded_mainloop_get_api(mainloop_), "Tavimo", properties);
    pa_proplist_free(properties);
    playProperties_ = pa_proplist_new();
    if (!context_)
        return false;
    pa_context_set_state_callback(
        context_,
        [](pa_context *, void *mainloop) {
            wakeWaiter(static_cast<pa_threaded_mainloop *>(mainloop));
        },
        mainloop_);
    if (pa_threaded_mainloop_start(mainloop_) < 0)
        return false;
    const Locked locked(mainloop_);
    // Never start a sound server of our own: no server, no sample cache.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    return waitUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
                     kWaitMs);
}

SampleCache::~SampleCache()
{
    // The loop's thread first, so that nothing runs while the rest goes.
    if (mainloop_)
        pa_threaded_mainloop_stop(mainloop_);
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (mainloop_)
        pa_threaded_mainloop_free(mainloop_);
    if (playProperties_)
        pa_proplist_free(playProperties_);
}

bool SampleCache::waitUntil(const std::function<bool()> &done, int milliseconds)
{
    bool timedOut = false;
    struct Timeout
    {
        bool *timedOut;
        pa_threaded_mainloop *mainloop;
    } timeout{&timedOut, mainloop_};
    pa_time_event *const timer = pa_context_rttime_new(
        context_, pa_rtclock_now() + pa_usec_t(milliseconds) * PA_USEC_PER_MSEC,
        [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata) {
            const auto *timeout = static_cast<Timeout *>(userdata);
            *timeout->timedOut = true;
            wakeWaiter(timeout->mainloop);
        },
        &timeout);
    bool result = false;
    for (;;) {
        if (done()) {
            result = true;
            break;
        }
        if (timedOut || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)))
            break;
        pa_threaded_mainloop_wait(mainloop_);
    }
    if (timer)
        pa_threaded_mainloop_get_api(mainloop_)->time_free(timer);
    return result;
}

SampleCache::Outcome &SampleCache::newOutcome()
{
    Outcome &outcome = outcomes_.emplace_back();
    outcome.mainloop_ = mainloop_;
    return outcome;
}

QByteArray SampleCache::upload(const QString &path)
{
    const std::optional<WavFile::Pcm> pcm = WavFile::readPcm(path);
    if (!pcm || pcm->samples.isEmpty())
        return {};
    const std::optional<pa_sample_format_t> format = sampleFormat(pcm->bitsPerSample);
    if (!format)
        return {};
    const pa_sample_spec spec{*format, pcm->sampleRate, static_cast<uint8_t>(pcm->channels)};
    if (pcm->channels > PA_CHANNELS_MAX || !pa_sample_spec_valid(&spec))
        return {};
    // The cache is the server's, shared by every program: a name made from
    // the sound itself never plays another program's sample by mistake.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(&spec), sizeof spec));
    hash.addData(pcm->samples);
    const QByteArray name = "tavimo-" + hash.result().toHex().left(32);

    const Locked locked(mainloop_);
    pa_stream *const stream = pa_stream_new(context_, name.constData(), &spec, nullptr);
    if (!stream)
        return {};
    pa_stream_set_state_callback(
        stream,
        [](pa_stream *, void *mainloop) {
            wakeWaiter(static_cast<pa_threaded_mainloop *>(mainloop));
        },
        mainloop_);
    const auto state = [stream] { return pa_stream_get_state(stream); };
    bool uploaded = pa_stream_connect_upload(stream, size_t(pcm->samples.size())) == 0 &&
                    waitUntil([&] { return state() != PA_STREAM_CREATING; }, kWaitMs) &&
                    state() == PA_STREAM_READY &&
                    pa_stream_write(stream, pcm->samples.constData(), size_t(pcm->samples.size()),
                                    nullptr, 0, PA_SEEK_RELATIVE) == 0 &&
                    pa_stream_finish_upload(stream) == 0 &&
                    waitUntil([&] { return !PA_STREAM_IS_GOOD(state()); }, kWaitMs) &&
                    state() == PA_STREAM_TERMINATED;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    if (!uploaded)
        pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    return uploaded ? name : QByteArray();
}

bool SampleCache::play(const QByteArray &name, Outcome &outcome)
{
    const Locked locked(mainloop_);
    pa_operation *const operation = pa_context_play_sample_with_proplist(
        context_, name.constData(), nullptr, PA_VOLUME_NORM, playProperties_,
        [](pa_context *, uint32_t sinkInput, void *userdata) {
            // The server's thread: two atomic stores, then a wake-up for a
            // cancel that may be waiting for this answer.
            auto *const outcome = static_cast<Outcome *>(userdata);
            outcome->sinkInput_.store(sinkInput, std::memory_order_relaxed);
            outcome->answers_.fetch_add(1, std::memory_order_release);
            wakeWaiter(outcome->mainloop_);
        },
        &outcome);
    if (!operation)
        return false;
    pa_operation_unref(operation);
    ++outcome.requests_;
    return true;
}

void SampleCache::cancel(Outcome &outcome)
{
    const Locked locked(mainloop_);
    if (!waitUntil(
            [&] { return outcome.answers_.load(std::memory_order_acquire) == outcome.requests_; },
            kWaitMs))
        return;
    const quint32 sinkInput = outcome.sinkInput_.load(std::memory_order_relaxed);
    if (sinkInput == PA_INVALID_INDEX)
        return;
    if (pa_operation *const operation =
            pa_context_kill_sink_input(context_, sinkInput, nullptr, nullptr))
        pa_operation_unref(operation);
}

bool SampleCache::failed(const Outcome &outcome)
{
    return outcome.answers_.load(std::memory_order_acquire) == outcome.requests_ &&
           outcome.sinkInput_.load(std::memory_order_relaxed) == PA_INVALID_INDEX;
}
