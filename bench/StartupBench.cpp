// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Time from process start to the main window being shown, and resident memory
// once the program is idle; median of several runs on the offscreen platform.
//   bench_startup [RUNS [EXECUTABLE]]   (another build's program, to compare)
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString executable =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(TAVIMO_EXECUTABLE);

    QList<double> startupMs;
    QList<double> rssKiB;
    for (int run = 0; run < runs; ++run) {
        // A first launch each time: it makes no update check, so nothing
        // leaves the machine and every run does the same work.
        QTemporaryDir home;
        QProcess tavimo;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tavimo.startup.debug=true"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        tavimo.setProcessEnvironment(env);
        tavimo.setProcessChannelMode(QProcess::SeparateChannels);
        tavimo.setReadChannel(QProcess::StandardError);

        QElapsedTimer clock;
        clock.start();
        tavimo.start(executable, {});
        QByteArray errors;
        while (!errors.contains("main window shown")) {
            if (!tavimo.waitForReadyRead(10'000)) {
                std::fprintf(stderr, "tavimo did not report its window: %s\n", errors.constData());
                return 1;
            }
            errors += tavimo.readAllStandardError();
        }
        startupMs.append(clock.nsecsElapsed() / 1e6);

        // Past the start-up splash, once nothing more is loading.
        QThread::sleep(3);
        rssKiB.append(static_cast<double>(
            BenchFigures::statusKiB(QString::number(tavimo.processId()), "VmRSS:")));
        tavimo.kill();
        tavimo.waitForFinished();
    }
    std::printf("start to main window shown: median %.1f ms (min %.1f, max %.1f) over %d runs\n",
                BenchFigures::median(startupMs),
                *std::min_element(startupMs.begin(), startupMs.end()),
                *std::max_element(startupMs.begin(), startupMs.end()), runs);
    std::printf("resident memory when idle: median %.1f MiB\n",
                BenchFigures::median(rssKiB) / 1024);
    return 0;
}
