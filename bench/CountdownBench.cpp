// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Real counts with the real window, tick clock and sounds: several with every
// sound "None", then several with the default sounds. For each set it prints
// the median over the counts of the processor time of all threads and of the
// voluntary wake-ups (context switches) per second, with a breakdown by thread
// from /proc; how late each step ended after its 61-tick deadline; and the
// time from Start to the buzzer against the minimum of (L + 1) x 61 ticks.
// Figures are scaled to 60 s so that shorter counts compare.
//   bench_countdown [SECONDS [RUNS]] [both|silent|sounds] [--effects]
// SECONDS and RUNS default to 60 and 3; "silent" and "sounds" run only one of
// the two sets; --effects plays through Qt Multimedia even where the sound
// server's sample cache could be had.
// Sounds come from the resources folder beside the executable and play on the
// system's audio server (PULSE_SERVER); without one they play silently.
// Beside every count run two processes that do nothing but wake at the pace of
// the steps, one bare (`bench_countdown --wake-floor WAKES`) and one a Qt
// window that only changes one label's text at each wake (`--label-floor
// WAKES`): what merely waking, and waking to repaint a label, cost on this
// machine, printed as floors under the count's processor time.
#include "BenchFigures.h"
#include "app/core/App.h"
#include "countdown/WinTavimo.h"
#include "platform/sound/Sound.h"
#include "platform/time/CooperativeThread.h"
#include "platform/time/TickClock.h"
#include "tests/support/NotingSoundLoader.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <QProcess>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr qint64 kNanosecondsPerSecond = 1'000'000'000;
constexpr qint64 kTicksPerSecond = 60;

qint64 nowNs()
{
    return QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
}

// The moment the system's tick counter reaches `tick`, on the clock of nowNs().
qint64 momentOfTick(qint32 tick)
{
    const qint64 now = nowNs();
    const qint64 current = now * kTicksPerSecond / kNanosecondsPerSecond;
    const qint64 target = current + TickClock::ticksBetween(TickClock::system().ticks(), tick);
    return (target * kNanosecondsPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
}

// The system's tick clock, noting for every wait how long after the moment its
// tick came the waiting code ran.
class MeasuringTickClock : public TickClock
{
public:
    qint32 ticks() const override { return TickClock::system().ticks(); }
    void callAt(qint32 tick, QObject *context, std::function<void()> action) override
    {
        const qint32 ahead = ticksBetween(ticks(), tick);
        if (ahead <= 0) { // a yield
            TickClock::system().callAt(tick, context, std::move(action));
            return;
        }
        const qint64 dueTick = nowNs() * kTicksPerSecond / kNanosecondsPerSecond + ahead;
        const qint64 dueNs =
            (dueTick * kNanosecondsPerSecond + kTicksPerSecond - 1) / kTicksPerSecond;
        TickClock::system().callAt(tick, context, [this, dueNs, action = std::move(action)] {
            lateNs.append(nowNs() - dueNs);
            action();
        });
    }

    QList<qint64> lateNs;
};

double percentile(QList<qint64> values, double fraction)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<qsizetype>(fraction * double(values.size() - 1) + 0.5);
    return double(values.at(std::min(index, values.size() - 1))) / 1e6;
}

// What the whole process has used: every thread, also those that have ended.
struct ProcessUsage
{
    qint64 processorNs = 0;
    qint64 voluntary = 0;
    qint64 involuntary = 0;

    static ProcessUsage now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto ns = [](const timeval &time) {
            return qint64(time.tv_sec) * kNanosecondsPerSecond + qint64(time.tv_usec) * 1000;
        };
        return {ns(usage.ru_utime) + ns(usage.ru_stime), usage.ru_nvcsw, usage.ru_nivcsw};
    }
};

// One thread's use so far, from /proc: processor time from schedstat (in
// nanoseconds, finer than the 10 ms of stat) and its context switches.
struct ThreadUsage
{
    QString name;
    qint64 processorNs = 0;
    qint64 voluntary = 0;
};

QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The processor time of a thread so far, from its /proc folder's schedstat.
qint64 processorNsOf(const QString &threadFolder)
{
    return readProcFile(threadFolder + QStringLiteral("/schedstat"))
        .split(' ')
        .value(0)
        .toLongLong();
}

QMap<QString, ThreadUsage> threadUsage()
{
    QMap<QString, ThreadUsage> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadUsage usage;
        usage.name = QString::fromUtf8(readProcFile(tasks.filePath(tid + "/comm")).trimmed());
        usage.processorNs = processorNsOf(tasks.filePath(tid));
        for (const QByteArray &line : readProcFile(tasks.filePath(tid + "/status")).split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                usage.voluntary = line.mid(24).trimmed().toLongLong();
        threads.insert(tid, usage);
    }
    return threads;
}

// The processor time of the calling thread so far, in nanoseconds.
qint64 threadProcessorNs()
{
    return processorNsOf(QStringLiteral("/proc/thread-self"));
}

// Sleeps `wakes` times for the length of a step, half a step out of phase
// with the count, and prints the processor time and the time it took.
int wakeFloor(int wakes)
{
    constexpr qint64 kStepNs = 61 * kNanosecondsPerSecond / kTicksPerSecond;
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const auto advance = [&next](qint64 ns) {
        const qint64 total = qint64(next.tv_nsec) + ns;
        next.tv_sec += time_t(total / kNanosecondsPerSecond);
        next.tv_nsec = long(total % kNanosecondsPerSecond);
    };
    advance(kStepNs / 2);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    const qint64 startNs = nowNs();
    const qint64 before = threadProcessorNs();
    for (int wake = 0; wake < wakes; ++wake) {
        advance(kStepNs);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    std::printf("%lld %lld\n", static_cast<long long>(threadProcessorNs() - before),
                static_cast<long long>(nowNs() - startNs));
    return 0;
}

// A window of one label whose text changes once a step, from a precise timer;
// prints the processor time of `wakes` such steps and the time they took.
int labelFloor(int wakes)
{
    constexpr int kStepMs = 61 * 1000 / kTicksPerSecond;
    int argc = 1;
    char name[] = "bench_countdown";
    char *argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QWidget window;
    window.resize(298, 360);
    auto *label = new QLabel(&window);
    label->setGeometry(14, 298, 270, 20);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    window.show();
    QTimer step;
    step.setTimerType(Qt::PreciseTimer);
    int wake = 0;
    qint64 startNs = 0;
    qint64 before = 0;
    // The first texts load the font and fill the glyph cache: not counted.
    constexpr int kWarmUp = 2;
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (wake == kWarmUp) {
            startNs = nowNs();
            before = threadProcessorNs();
        }
        label->setText(QStringLiteral("%1s").arg(wakes - wake));
        if (++wake > wakes + kWarmUp) {
            std::printf("%lld %lld\n", static_cast<long long>(threadProcessorNs() - before),
                        static_cast<long long>(nowNs() - startNs));
            application.quit();
        }
    });
    QTimer::singleShot(kStepMs / 2, &step, [&step] { step.start(kStepMs); });
    return application.exec();
}

// A process beside the count, started with one of the options above; the
// processor time it used per 60 s, once it has ended, or 0.
class FloorProcess
{
public:
    FloorProcess(const char *option, qint32 wakes)
    {
        process_.start(QCoreApplication::applicationFilePath(),
                       {QString::fromLatin1(option), QString::number(std::max(1, wakes))});
    }
    double msPer60s()
    {
        // Already done by now, as a rule; false from waitForFinished then.
        if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(5000))
            return 0;
        const QList<QByteArray> figures = process_.readAllStandardOutput().trimmed().split(' ');
        const double wall = figures.value(1).toDouble();
        return wall > 0 ? figures.value(0).toDouble() / 1e6 * 60.0 * kNanosecondsPerSecond / wall
                        : 0;
    }

private:
    QProcess process_;
};

struct CountFigures
{
    double processorMsPer60s = 0;
    // What a process that only wakes at the same pace used meanwhile, and
    // what a window that only changes one label's text at that pace used.
    double floorMsPer60s = 0;
    double labelFloorMsPer60s = 0;
    double wakeUpsPerSecond = 0;
    double involuntaryPerSecond = 0;
    double startToEndS = 0;
    double afterEarliestMs = 0;
    // Passes of the main thread's event loop per step (most without a sleep).
    double loopWakesPerStep = 0;
    // Thread name to processor ms per 60 s and wake-ups per second; threads
    // that ended during the count are listed together.
    QMap<QString, std::pair<double, double>> threads;
};

CountFigures runCount(qint32 seconds, bool withSounds, SoundLoader &sounds, QList<qint64> &lateNs)
{
    MeasuringTickClock clock;
    Seam<TickClock>::Override useClock(clock);
    qint64 lastPlayNs = 0;
    NotingSoundLoader loader(sounds, [&lastPlayNs](const QString &) { lastPlayNs = nowNs(); });
    Seam<SoundLoader>::Override useLoader(loader);
    App app;
    app.CurrentMinutes = 0;
    app.CurrentSeconds = seconds;
    if (!withSounds)
        app.CurrentTicker = app.CurrentWarning = app.CurrentBuzzer = QStringLiteral("None");
    const QPointer<WinTavimo> window = WinTavimo::instance();

    // Let the window settle before measuring.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();

    QEventLoop count;
    std::optional<qint64> endNs;
    QObject::connect(window->MinuteThread, &CooperativeThread::finished, &count, [&] {
        endNs = nowNs();
        count.quit();
    });
    const QMap<QString, ThreadUsage> threadsBefore = threadUsage();
    const ProcessUsage before = ProcessUsage::now();
    const qint64 startNs = nowNs();
    // The earliest the end can come: when the counter reaches the tick of Start
    // plus (L + 1) x 61. Start comes partway through a tick, so this is up to
    // one tick less than (L + 1) x 61 ticks after Start.
    const qint32 steps = seconds + 1;
    const qint64 earliestNs =
        momentOfTick(static_cast<qint32>(quint32(clock.ticks()) + quint32(steps * 61)));
    int loopWakes = 0;
    const QMetaObject::Connection awake =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         [&loopWakes] { ++loopWakes; });
    FloorProcess floor("--wake-floor", seconds);
    FloorProcess labelFloor("--label-floor", seconds);
    window->StartButton->click();
    count.exec();
    QObject::disconnect(awake);
    const ProcessUsage after = ProcessUsage::now();
    const QMap<QString, ThreadUsage> threadsAfter = threadUsage();
    const qint64 wall = *endNs - startNs;

    CountFigures figures;
    const double per60s = 60.0 * kNanosecondsPerSecond / double(wall);
    const double perSecond = double(kNanosecondsPerSecond) / double(wall);
    figures.processorMsPer60s = double(after.processorNs - before.processorNs) / 1e6 * per60s;
    figures.wakeUpsPerSecond = double(after.voluntary - before.voluntary) * perSecond;
    figures.involuntaryPerSecond = double(after.involuntary - before.involuntary) * perSecond;
    const qint64 finalNs = withSounds ? lastPlayNs : *endNs;
    figures.startToEndS = double(finalNs - startNs) / 1e9;
    figures.afterEarliestMs = double(finalNs - earliestNs) / 1e6;
    figures.loopWakesPerStep = double(loopWakes) / steps;
    figures.floorMsPer60s = floor.msPer60s();
    figures.labelFloorMsPer60s = labelFloor.msPer60s();

    qint64 listedNs = 0;
    qint64 listedWakeUps = 0;
    for (auto thread = threadsAfter.cbegin(); thread != threadsAfter.cend(); ++thread) {
        const ThreadUsage start = threadsBefore.value(thread.key());
        const qint64 ns = thread->processorNs - start.processorNs;
        const qint64 wakeUps = thread->voluntary - start.voluntary;
        listedNs += ns;
        listedWakeUps += wakeUps;
        auto &entry = figures.threads[thread->name];
        entry.first += double(ns) / 1e6 * per60s;
        entry.second += double(wakeUps) * perSecond;
    }
    // Threads that ended before the count did show only in the process's total.
    const qint64 goneNs = std::max<qint64>(0, after.processorNs - before.processorNs - listedNs);
    const qint64 goneWakeUps =
        std::max<qint64>(0, after.voluntary - before.voluntary - listedWakeUps);
    if (goneNs > 0 || goneWakeUps > 0)
        figures.threads[QStringLiteral("(ended)")] = {double(goneNs) / 1e6 * per60s,
                                                      double(goneWakeUps) * perSecond};
    lateNs += clock.lateNs;
    delete window;
    return figures;
}

void runCounts(const char *title, qint32 seconds, int runs, bool withSounds, SoundLoader &sounds)
{
    QList<CountFigures> counts;
    QList<qint64> lateNs;
    for (int run = 0; run < runs; ++run)
        counts.append(runCount(seconds, withSounds, sounds, lateNs));

    const auto medianOf = [&counts](auto member) {
        QList<double> values;
        for (const CountFigures &figures : std::as_const(counts))
            values.append(member(figures));
        return BenchFigures::median(values);
    };
    const auto listOf = [&counts](auto member) {
        QStringList values;
        for (const CountFigures &figures : std::as_const(counts))
            values.append(QString::number(member(figures), 'f', 1));
        return values.join(QStringLiteral(", ")).toUtf8();
    };
    const auto processor = [](const CountFigures &f) { return f.processorMsPer60s; };
    const auto wakeUps = [](const CountFigures &f) { return f.wakeUpsPerSecond; };
    std::printf("%s: %d counts of %d s (%d steps each), figures per 60 s of counting\n", title,
                runs, seconds, seconds + 1);
    std::printf("  processor, all threads: median %.1f ms per 60 s (counts: %s)\n",
                medianOf(processor), listOf(processor).constData());
    const auto floor = [](const CountFigures &f) { return f.floorMsPer60s; };
    std::printf("  a process that only wakes as often, alongside: median %.1f ms per 60 s "
                "(counts: %s)\n",
                medianOf(floor), listOf(floor).constData());
    const auto labelFloor = [](const CountFigures &f) { return f.labelFloorMsPer60s; };
    std::printf("  a window that only changes a label's text as often, alongside: median %.1f ms "
                "per 60 s (counts: %s)\n",
                medianOf(labelFloor), listOf(labelFloor).constData());
    std::printf(
        "  processor above the first floor: median %.1f ms per 60 s\n",
        medianOf([](const CountFigures &f) { return f.processorMsPer60s - f.floorMsPer60s; }));
    std::printf("  voluntary wake-ups: median %.2f per s (counts: %s); involuntary %.2f per s\n",
                medianOf(wakeUps), listOf(wakeUps).constData(),
                medianOf([](const CountFigures &f) { return f.involuntaryPerSecond; }));
    QSet<QString> names;
    for (const CountFigures &figures : std::as_const(counts))
        for (auto thread = figures.threads.cbegin(); thread != figures.threads.cend(); ++thread)
            names.insert(thread.key());
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    for (const QString &name : std::as_const(sorted)) {
        const double ms =
            medianOf([&name](const CountFigures &f) { return f.threads.value(name).first; });
        const double wakes =
            medianOf([&name](const CountFigures &f) { return f.threads.value(name).second; });
        std::printf("    thread %-16s %7.1f ms per 60 s, %5.2f wake-ups per s\n",
                    name.toUtf8().constData(), ms, wakes);
    }
    std::printf("  passes of the main event loop: %.2f per step\n",
                medianOf([](const CountFigures &f) { return f.loopWakesPerStep; }));
    std::printf("  step end after its deadline: median %.2f ms, p99 %.2f ms, max %.2f ms "
                "(%lld steps)\n",
                percentile(lateNs, 0.5), percentile(lateNs, 0.99), percentile(lateNs, 1.0),
                static_cast<long long>(lateNs.size()));
    const qint64 minimumNs = qint64(seconds + 1) * 61 * kNanosecondsPerSecond / kTicksPerSecond;
    std::printf("  Start to %s: median %.3f s against %d x 61 ticks = %.3f s; median %.1f ms "
                "after the earliest possible moment\n",
                withSounds ? "buzzer" : "end of count",
                medianOf([](const CountFigures &f) { return f.startToEndS; }), seconds + 1,
                double(minimumNs) / 1e9,
                medianOf([](const CountFigures &f) { return f.afterEarliestMs; }));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--wake-floor") == 0)
        return wakeFloor(std::max(1, std::atoi(argv[2])));
    if (argc == 3 && std::strcmp(argv[1], "--label-floor") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return labelFloor(std::max(1, std::atoi(argv[2])));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList words = QApplication::arguments().mid(1);
    const bool silent = !words.removeAll(QStringLiteral("sounds"));
    const bool sounds = !words.removeAll(QStringLiteral("silent"));
    words.removeAll(QStringLiteral("both"));
    SoundLoader &loader = words.removeAll(QStringLiteral("--effects")) ? SoundLoader::effects()
                                                                       : SoundLoader::system();
    const qint32 seconds = words.size() > 0 ? std::max(0, words.at(0).toInt()) : 60;
    const int runs = words.size() > 1 ? std::max(1, words.at(1).toInt()) : 3;
    if (silent)
        runCounts("sounds None", seconds, runs, false, loader);
    if (sounds)
        runCounts("default sounds", seconds, runs, true, loader);
    return 0;
}
