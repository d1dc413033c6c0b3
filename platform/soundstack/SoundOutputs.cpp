// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "SoundOutputs.h"

#include <QAudioDevice>
#include <QLoggingCategory>
#include <QMediaDevices>

#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcSound, "tavimo.sound")

QtMessageHandler previousHandler = nullptr;

// Qt's PulseAudio backend says once, as it starts, that it found no server;
// the program's own line says it for the user.
void withoutServerComplaint(QtMsgType type, const QMessageLogContext &context,
                            const QString &message)
{
    if (message.startsWith(QLatin1String("PulseAudioService: pa_context_connect() failed")))
        return;
    previousHandler(type, context, message);
}

bool anyOutput()
{
    // The backend starts at the first question, on this thread: only what it
    // prints then is filtered.
    static bool started = false;
    if (!std::exchange(started, true)) {
        previousHandler = qInstallMessageHandler(withoutServerComplaint);
        const bool any = !QMediaDevices::audioOutputs().isEmpty();
        qInstallMessageHandler(previousHandler);
        return any;
    }
    return !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace

bool SoundOutputs::present()
{
    return anyOutput();
}

bool SoundOutputs::available()
{
    static bool saidNone = false;
    const bool any = anyOutput();
    if (any)
        saidNone = false;
    else if (!std::exchange(saidNone, true))
        qCWarning(lcSound, "No sound device: sounds stay silent until one appears.");
    return any;
}
