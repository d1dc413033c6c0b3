// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// The program's entry in the task manager or dock, through the Unity launcher
// entry signal (com.canonical.Unity.LauncherEntry.Update on the session bus),
// which KDE Plasma's task manager and GNOME's dock extensions show. Sends a
// signal only when asked: it has no timer of its own.
class LauncherEntry
{
public:
    LauncherEntry();
    ~LauncherEntry();
    Q_DISABLE_COPY_MOVE(LauncherEntry)

    // `desktopEntry` names the application's desktop entry, without ".desktop".
    // Progress runs from 0 to 1; `count` is shown as a number on the entry.
    void showProgress(const QString &desktopEntry, double progress, qint64 count);
    // Hides progress and count, if they are shown.
    void hide(const QString &desktopEntry);
    // Connects to the bus now, if not done yet, rather than at the first update.
    void connectBus();

    bool isShown() const { return shown_; }

private:
    void update(const QString &desktopEntry, const QVariantMap &properties);

    // What the system's entry needs (the session bus on Unix desktops), in
    // each system's file.
    struct Private;
    std::unique_ptr<Private> d_;
    bool shown_ = false;
};
