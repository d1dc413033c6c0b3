// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QObject>

// The helper's standard input, read on a thread of its own so that its end
// is seen whatever the main thread is doing. The end of the input means the
// timer is gone or has given the job up: the process then exits at once
// with kInputEndedStatus, writing nothing more and naming no installer.
class HelperInput : public QObject
{
    Q_OBJECT

public:
    static constexpr int kInputEndedStatus = 2;

    explicit HelperInput(QObject *parent = nullptr);

    // Starts reading; once. Start it after the sandbox is applied: the
    // file rules hold only for threads started after them.
    void start();

signals:
    // Bytes of the input, in order, on the main thread.
    void received(const QByteArray &bytes);
};
