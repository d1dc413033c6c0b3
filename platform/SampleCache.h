#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

struct pa_context;
struct pa_proplist;
struct pa_threaded_mainloop;

// The sound server's sample cache, reached through PulseAudio's client
// library (PipeWire's pulse server offers it too): each sound file is uploaded
// once, and each playing is then one request to the server that the program
// does not wait on, with no audio stream of its own.
class SampleCache
{
public:
    // The program's connection to the cache, made at the first call; nullptr
    // when no sound server that keeps samples answers.
    static SampleCache *system();
    ~SampleCache();
    Q_DISABLE_COPY_MOVE(SampleCache)

    // What the server answered to the playings of one sound. The answers come
    // in order on the server's own thread; the last request's answer is the
    // one that counts.
    class Outcome
    {
        friend class SampleCache;
        quint32 requests_ = 0;              // user-interface thread only
        std::atomic<quint32> answers_{0};   // written by the server's thread
        std::atomic<quint32> sinkInput_{0}; // the last answer: what plays it
        pa_threaded_mainloop *mainloop_ = nullptr;
    };
    Outcome &newOutcome();

    // Uploads the WAV file at `path` once; its name in the cache, or an empty
    // name when the server does not take it.
    QByteArray upload(const QString &path);
    // Asks the server to play an uploaded sample; false when it cannot be asked.
    bool play(const QByteArray &name, Outcome &outcome);
    // Stops the last playing asked for through `outcome`.
    void cancel(Outcome &outcome);
    // True when the server answered that it could not play the last request.
    static bool failed(const Outcome &outcome);

private:
    SampleCache() = default;
    bool open();
    // Waits, with the main loop locked, until `done` holds, the connection
    // fails or `milliseconds` pass; true when `done` holds.
    bool waitUntil(const std::function<bool()> &done, int milliseconds);

    pa_threaded_mainloop *mainloop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_proplist *playProperties_ = nullptr;
    // Destroyed after the connection, whose last answers still write here.
    std::deque<Outcome> outcomes_;
};
