// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/LauncherEntry.h"

#include <QObject>
#include <QString>

#include <functional>

class Countdown;
class DesktopNotifications;

// Makes a count noticeable outside the main window: its progress on the
// program's taskbar entry at every step, and a desktop notification at its end
// when the window is out of sight, which offers to start the count again where
// the desktop shows actions. Everything is sent from the count's own steps;
// nothing here wakes up by itself.
class CountNotifier : public QObject
{
    Q_OBJECT

public:
    explicit CountNotifier(QObject *parent = nullptr);

    // Follows `count` from now on; `windowSeen` tells at the end whether the
    // user is looking at the count's window.
    void listenTo(Countdown &count, std::function<bool()> windowSeen);

    // A count begins; its first step comes next.
    void countStarted();
    // A step of a count of `length` seconds shows `secondsLeft`.
    void stepShown(qint64 secondsLeft, qint64 length);
    // A count of `length` seconds has ended; `windowSeen` when the main window
    // is the active one, and the user is looking at it.
    void countEnded(qint64 length, bool windowSeen);
    // The count was discarded.
    void countReset();

    // The length as the notification names it: "1 minute, 0 seconds".
    static QString lengthText(qint64 length);
    // The application id: the desktop entry's name, which is also the icon's.
    static QString applicationId();
    // False when the user turned the notification off (TAVIMO_NO_NOTIFICATION).
    static bool notificationWanted();

signals:
    // The user clicked the notification.
    void activated();
    // The user chose "Start again" on the notification.
    void startAgainRequested();

private:
    DesktopNotifications *notifications_;
    LauncherEntry launcher_;
};
