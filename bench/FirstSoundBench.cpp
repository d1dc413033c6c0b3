// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// What the first sound costs now that the audio stack is a module loaded when
// it is due. Each run is a fresh process (the module loads once per process)
// that opens and plays sounds as the count's first step does:
//   load     the module found and loaded, Qt Multimedia, libpulse and what
//            they bring mapped: what the first sound waits for beyond the
//            work it always did
//   first    the first sound opened and played with the stack loaded (the
//            sound server reached, the sample uploaded): what the first sound
//            cost when the stack was linked in
//   next     another sound opened and played
// and the resident memory and shared objects before and after.
//   bench_first_sound [RUNS]   (9 by default)
// Run it under tests/support/with_null_sink.sh for a real sound server;
// without one, the module loads and finds no output.
#include "BenchFigures.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundStackModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>
#include <memory>

namespace {

const QString kChild = QStringLiteral("--child");

QString resource(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/resources/") + name;
}

double msSince(QElapsedTimer &timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

// One run: prints "load first next rss-before rss-after objects-before objects-after".
int child()
{
    const qint64 rssBefore = BenchFigures::statusKiB(QStringLiteral("self"), "VmRSS:");
    const qsizetype objectsBefore =
        BenchFigures::mappedSharedObjects(QStringLiteral("self")).size();
    QElapsedTimer timer;
    timer.start();
    const bool loaded = SoundStackModule::system().stack() != nullptr;
    const double load = msSince(timer);
    std::unique_ptr<Sound> first =
        SoundLoader::system().open(resource(QStringLiteral("Clock Tick.wav")));
    if (first)
        first->play();
    const double firstMs = msSince(timer);
    std::unique_ptr<Sound> next =
        SoundLoader::system().open(resource(QStringLiteral("Heart Monitor Beep.wav")));
    if (next)
        next->play();
    const double nextMs = msSince(timer);
    if (!loaded || !first || !next) {
        std::fprintf(stderr, "the stack or a sound could not be had\n");
        return 1;
    }
    std::printf(
        "%.3f %.3f %.3f %lld %lld %lld %lld\n", load, firstMs, nextMs,
        static_cast<long long>(rssBefore),
        static_cast<long long>(BenchFigures::statusKiB(QStringLiteral("self"), "VmRSS:")),
        static_cast<long long>(objectsBefore),
        static_cast<long long>(BenchFigures::mappedSharedObjects(QStringLiteral("self")).size()));
    return 0;
}

void printRow(const char *label, QList<double> values, const char *unit)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-8s median %7.1f %s   min %7.1f   max %7.1f\n", label,
                BenchFigures::median(values), unit, values.first(), values.last());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(kChild))
        return child();

    const int runs = arguments.size() > 1 ? std::max(1, arguments.at(1).toInt()) : 9;
    QList<double> load, first, next, rssBefore, rssAfter, objectsBefore, objectsAfter;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {kChild});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            std::fprintf(stderr, "run %d failed\n", run + 1);
            return 1;
        }
        const QList<QByteArray> f = process.readAllStandardOutput().trimmed().split(' ');
        if (f.size() != 7)
            return 1;
        load << f[0].toDouble();
        first << f[1].toDouble();
        next << f[2].toDouble();
        rssBefore << f[3].toDouble() / 1024;
        rssAfter << f[4].toDouble() / 1024;
        objectsBefore << f[5].toDouble();
        objectsAfter << f[6].toDouble();
    }
    double loadAverage[3] = {0, 0, 0};
    if (FILE *file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf %lf %lf", &loadAverage[0], &loadAverage[1], &loadAverage[2]) !=
            3)
            loadAverage[0] = -1;
        std::fclose(file);
    }
    std::printf("%d fresh processes; sound server: %s; load average %.2f %.2f %.2f\n", runs,
                qEnvironmentVariableIsEmpty("PULSE_SERVER") ? "the session's, if any"
                                                            : qgetenv("PULSE_SERVER").constData(),
                loadAverage[0], loadAverage[1], loadAverage[2]);
    printRow("load", load, "ms");
    printRow("first", first, "ms");
    printRow("next", next, "ms");
    printRow("VmRSS", rssBefore, "MiB before");
    printRow("VmRSS", rssAfter, "MiB after");
    printRow("objects", objectsBefore, "before");
    printRow("objects", objectsAfter, "after");
    return 0;
}
