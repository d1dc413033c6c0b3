#pragma once

#include "SoundCatalogue.h"

#include <QObject>
#include <QString>

// The program's single application object: the timer settings, which live in
// memory only and start from the same defaults at every launch, and the one
// sound slot through which every sound plays.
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

    // Stops what the slot is playing and plays the named sound once.
    void PlaySound(const QString &name);
    // Plays the named ticker sound once, unless the slot's sound is still playing.
    void PlayTicker(const QString &name);

    // The program's only error report: one alert sound; the message is not shown.
    void DisplayError(const QString &message);

private:
    SoundCatalogue sounds_;
    bool reportingError_ = false;
};
