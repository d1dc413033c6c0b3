#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <deque>
#include <memory>

struct ca_context;
struct ca_proplist;

// The sound server's sample cache, reached through libcanberra on PulseAudio
// (PipeWire's pulse server offers it too): each sound file is uploaded once and
// each playing is then one request to the server, with no audio stream, and so
// no thread waking, in the program.
class SampleCache
{
public:
    // The program's connection to the cache, made at the first call; nullptr
    // when no sound server that keeps samples answers.
    static SampleCache *system();
    ~SampleCache();
    Q_DISABLE_COPY_MOVE(SampleCache)

    // Where the server reports how a playing ended: the playing's id in the
    // high 32 bits, libcanberra's result code in the low ones. Written from
    // libcanberra's own thread; lives as long as the cache.
    using Outcome = std::atomic<quint64>;
    Outcome &newOutcome() { return outcomes_.emplace_back(0); }

    // Uploads the WAV file at `path` once; its properties for play(), or
    // nullptr when the server does not take it.
    ca_proplist *upload(const QString &path);
    // Starts playing an uploaded sample; the playing's id, or 0 when it could
    // not start. `outcome` is told of its end.
    quint32 play(ca_proplist *sample, Outcome &outcome);
    void cancel(quint32 id);
    // Frees what upload() returned.
    static void release(ca_proplist *sample);

    // True when `outcome` says that playing `id` broke off unheard.
    static bool failed(const Outcome &outcome, quint32 id);

private:
    explicit SampleCache(ca_context *context) : context_(context) {}
    static std::unique_ptr<SampleCache> connect();

    // Destroyed after the context, whose last callbacks still write here.
    std::deque<Outcome> outcomes_;
    ca_context *context_;
    quint32 lastId_ = 0;
};
