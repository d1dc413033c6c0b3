// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A private PulseAudio server whose one sink is a null sink, started for a
// test and made the server this process plays to (PULSE_SERVER) while it
// lives; stopped with it. Every wait on it is bounded.
class PulseServer
{
public:
    PulseServer();
    ~PulseServer();
    Q_DISABLE_COPY_MOVE(PulseServer)

    // False when pulseaudio is not installed or did not answer in time;
    // error() says why.
    bool isRunning() const { return running_; }
    QString error() const { return error_; }

    // Runs pactl against this server; its output, or nothing when it failed.
    std::optional<QString> pactl(const QStringList &arguments) const;

private:
    QTemporaryDir dir_;
    QProcess server_;
    QByteArray previousServer_;
    bool running_ = false;
    QString error_;
};
