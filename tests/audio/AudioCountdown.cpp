// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// One real count with the real window, tick clock and sounds, for the audio
// test: plays through the system's sound loader and prints a line
// "MILLISECONDS SECONDS-LEFT-TEXT SOUND NAME" for every sound started.
//   audio_countdown SOUNDS_FOLDER [SECONDS]      (default 11)
#include "app/core/App.h"
#include "countdown/WinTavimo.h"
#include "platform/time/CooperativeThread.h"
#include "tests/support/FixedResourceFolder.h"
#include "tests/support/NotingSoundLoader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: audio_countdown SOUNDS_FOLDER [SECONDS]\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    FixedResourceFolder folder(QString::fromLocal8Bit(argv[1]));
    Seam<ResourceFolder>::Override useFolder(folder);
    // The system's sounds, each start printed with the moment and the text shown.
    NotingSoundLoader loader(SoundLoader::system(), [&clock](const QString &path) {
        const QString shown = WinTavimo::instance()->SecondsLeft->text();
        std::printf("%lld %s %s\n", static_cast<long long>(clock.elapsed()),
                    qPrintable(shown.isEmpty() ? QStringLiteral("-") : shown),
                    qPrintable(QFileInfo(path).completeBaseName()));
        std::fflush(stdout);
    });
    Seam<SoundLoader>::Override useLoader(loader);

    App app;
    app.CurrentMinutes = 0;
    app.CurrentSeconds = argc == 3 ? std::atoi(argv[2]) : 11;
    // Quitting closes the window, which then deletes itself.
    const QPointer<WinTavimo> window = WinTavimo::instance();
    // After the buzzer, time for it to sound before the program ends.
    QObject::connect(window->MinuteThread, &CooperativeThread::finished, &application,
                     [] { QTimer::singleShot(1500, qApp, &QCoreApplication::quit); });
    QTimer::singleShot(60'000, qApp, [] {
        std::fprintf(stderr, "the count did not end\n");
        QCoreApplication::exit(1);
    });
    // Let the window settle first, then press Start as a user would.
    QTimer::singleShot(300, window->StartButton, &QPushButton::click);
    const int status = QApplication::exec();
    delete window;
    return status;
}
