// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "SoundStack.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <poll.h>
#include <vector>

struct pa_context;
struct pa_proplist;
struct pa_mainloop;

// The sound server's sample cache, reached through PulseAudio's client
// library (PipeWire's pulse server offers it too): each sound file is uploaded
// once, and each playing is then one request to the server that the program
// does not wait on, with no audio stream of its own. The connection runs on
// the user-interface thread and reads the server's answers when the program
// next plays or asks about a sound, or when the connection's own timer comes,
// so that the answers themselves wake no thread.
class SampleCache
{
public:
    // The program's connection to the cache, made at the first call; nullptr
    // when no sound server that keeps samples answers.
    static SampleCache *system();
    ~SampleCache();
    Q_DISABLE_COPY_MOVE(SampleCache)

    // What the server answered to the playings of one sound. The answers come
    // in order; the last request's answer is the one that counts.
    class Outcome
    {
        friend class SampleCache;
        quint32 requests_ = 0;
        quint32 answers_ = 0;
        quint32 sinkInput_ = 0; // the last answer: what plays it
    };
    Outcome &newOutcome();

    // Uploads the samples of a WAV file once; their name in the cache, or an
    // empty name when the server does not take them.
    QByteArray upload(const PcmSamples &pcm);
    // Asks the server to play an uploaded sample; false when it cannot be asked.
    bool play(const QByteArray &name, Outcome &outcome);
    // Stops the last playing asked for through `outcome`.
    void cancel(Outcome &outcome);
    // True when the server answered that it could not play the last request.
    bool failed(const Outcome &outcome);

private:
    SampleCache() = default;
    bool open();
    // Waits, running only the connection's own events, until `done` holds,
    // the connection fails or `milliseconds` pass; true when `done` holds.
    bool waitUntil(const std::function<bool()> &done, int milliseconds);
    // Handles what the connection has to do now, without waiting, then
    // watches its pending writes and its next timeout from the event loop.
    void runPending();
    static int poll(pollfd *fds, unsigned long count, int timeoutMs, void *self);

    pa_mainloop *mainloop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_proplist *playProperties_ = nullptr;
    std::deque<Outcome> outcomes_;
    // What the last poll asked to watch; while waiting, polls block.
    std::vector<pollfd> watched_;
    int nextTimeoutMs_ = -1;
    bool blocking_ = false;
    std::map<int, std::unique_ptr<QSocketNotifier>> notifiers_; // by socket, for writing
    QTimer timer_;
};
