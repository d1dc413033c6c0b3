// A real count with the real window, tick clock and sounds, twice: with every
// sound "None" and with the default sounds. Prints the processor time the
// process used over each count, how late each step ended after its 61-tick
// deadline, and the time from Start to the buzzer against the minimum of
// (L + 1) x 61 ticks.
//   bench_countdown [SECONDS] [both|silent|sounds] [--effects]
// SECONDS defaults to 60 (the default one-minute count); "silent" and "sounds"
// run only one of the two counts; --effects plays through Qt Multimedia even
// where the sound server's sample cache could be had.
// Sounds come from the resources folder beside the executable and play on the
// system's audio server (PULSE_SERVER); without one they play silently.
#include "App.h"
#include "CooperativeThread.h"
#include "Sound.h"
#include "TickClock.h"
#include "WinTavimo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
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

qint64 processorNs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval &time) {
        return qint64(time.tv_sec) * kNanosecondsPerSecond + qint64(time.tv_usec) * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

// Times any thread of the process went to sleep of its own accord.
qint64 voluntaryWakeups()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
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

// The system's sounds, noting when each starts.
class NotingSound : public Sound
{
public:
    NotingSound(std::unique_ptr<Sound> sound, std::function<void()> onPlay)
        : sound_(std::move(sound)), onPlay_(std::move(onPlay))
    {}
    void play() override
    {
        onPlay_();
        sound_->play();
    }
    void stop() override { sound_->stop(); }
    bool isPlaying() const override { return sound_->isPlaying(); }

private:
    std::unique_ptr<Sound> sound_;
    std::function<void()> onPlay_;
};

class NotingLoader : public SoundLoader
{
public:
    explicit NotingLoader(SoundLoader &source) : source(source) {}
    std::unique_ptr<Sound> open(const QString &path) override
    {
        std::unique_ptr<Sound> sound = source.open(path);
        if (!sound)
            return nullptr;
        return std::make_unique<NotingSound>(std::move(sound), [this] { lastPlayNs = nowNs(); });
    }

    SoundLoader &source;
    qint64 lastPlayNs = 0;
};

double percentile(QList<qint64> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<qsizetype>(fraction * double(values.size() - 1) + 0.5);
    return double(values.at(std::min(index, values.size() - 1))) / 1e6;
}

void runCount(const char *title, qint32 seconds, bool withSounds, SoundLoader &sounds)
{
    MeasuringTickClock clock;
    Seam<TickClock>::Override useClock(clock);
    NotingLoader loader(sounds);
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
    const qint64 startProcessor = processorNs();
    const qint64 startWakeups = voluntaryWakeups();
    const qint64 startNs = nowNs();
    // The earliest the end can come: when the counter reaches the tick of Start
    // plus (L + 1) x 61. Start comes partway through a tick, so this is up to
    // one tick less than (L + 1) x 61 ticks after Start.
    const qint32 steps = seconds + 1;
    const qint64 earliestNs =
        momentOfTick(static_cast<qint32>(quint32(clock.ticks()) + quint32(steps * 61)));
    window->StartButton->click();
    count.exec();
    const qint64 processor = processorNs() - startProcessor;
    const qint64 wakeups = voluntaryWakeups() - startWakeups;
    const qint64 wall = *endNs - startNs;

    const qint64 minimumNs = qint64(steps) * 61 * kNanosecondsPerSecond / kTicksPerSecond;
    const qint64 finalNs = withSounds ? loader.lastPlayNs : *endNs;
    std::printf("%s: count of %d s, %d steps\n", title, seconds, seconds + 1);
    std::printf("  processor: %.3f %% of one core (%.1f ms over %.2f s)\n",
                100.0 * double(processor) / double(wall), double(processor) / 1e6,
                double(wall) / 1e9);
    std::printf("  wake-ups: %.1f per second (%lld voluntary context switches, all threads)\n",
                double(wakeups) * 1e9 / double(wall), static_cast<long long>(wakeups));
    std::printf("  step end after its deadline: median %.2f ms, p99 %.2f ms, max %.2f ms "
                "(%lld steps)\n",
                percentile(clock.lateNs, 0.5), percentile(clock.lateNs, 0.99),
                percentile(clock.lateNs, 1.0), static_cast<long long>(clock.lateNs.size()));
    std::printf("  Start to %s: %.3f s against %d x 61 ticks = %.3f s; %.1f ms after the "
                "earliest possible moment\n",
                withSounds ? "buzzer" : "end of count", double(finalNs - startNs) / 1e9, steps,
                double(minimumNs) / 1e9, double(finalNs - earliestNs) / 1e6);
    std::fflush(stdout);
    delete window;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const qint32 seconds = !arguments.isEmpty() ? std::max(0, arguments.first().toInt()) : 60;
    const bool silent = !arguments.contains(QStringLiteral("sounds"));
    const bool sounds = !arguments.contains(QStringLiteral("silent"));
    SoundLoader &loader = arguments.contains(QStringLiteral("--effects")) ? SoundLoader::effects()
                                                                          : SoundLoader::system();
    if (silent)
        runCount("sounds None", seconds, false, loader);
    if (sounds)
        runCount("default sounds", seconds, true, loader);
    return 0;
}
