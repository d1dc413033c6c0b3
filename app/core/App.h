// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "SoundCatalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>

class MenuBar1;
class Sound;

// The program's single application object: the timer settings, which live in
// memory only and start from the same defaults at every launch, the one sound
// slot through which every sound plays, and the menu bar. Its start-up and
// menu commands open the windows, so they live above them, in AppCommands.
class App : public QObject
{
    Q_OBJECT

public:
    explicit App(QObject *parent = nullptr);
    ~App() override;
    Q_DISABLE_COPY_MOVE(App)

    // The application object; the program makes exactly one.
    static App *instance();

    // The sound put into the slot last, or none.
    Sound *s = nullptr;
    QString CurrentBuzzer = QStringLiteral("Aooga Horn");
    QString CurrentWarning = QStringLiteral("Heart Monitor Beep");
    QString CurrentTicker = QStringLiteral("Clock Tick");
    qint32 CurrentMinutes = 1;
    qint32 CurrentSeconds = 0;
    // Set from the command line: the count starts as the splash closes.
    bool StartAfterSplash = false;

    // Stops what the slot is playing and plays the named sound once.
    void PlaySound(const QString &name);
    // Plays the named ticker sound once, unless the slot's sound is still playing.
    void PlayTicker(const QString &name);

    // The program's only error report: one alert sound; the message is not shown.
    void DisplayError(const QString &message);

    // The application's menu bar (on the Mac the global one; elsewhere the
    // main window shows it).
    void setMenuBar(MenuBar1 *bar);

    // The window the menu's commands act on, as the menu bar tracks it.
    QWidget *frontWindow() const;

private:
    SoundCatalogue sounds_;
    bool reportingError_ = false;
    QPointer<MenuBar1> menuBar_;
};
