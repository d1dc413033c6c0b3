// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Tavimo against the toolkit's floor (bench_floor: one label in a plain
// window), launched in turn so that the machine's load falls on all alike:
// floor, tavimo's first launch (no stored values: no update check), tavimo's
// second launch (Tavimo.conf says it was launched before: the silent update
// check runs), floor, ... For each: time from process start to the window
// shown (median, min, max), resident memory once idle (VmRSS past the splash
// and, on a second launch, past the check; median), the memory of any process
// the program started (beside, not counted), and the shared objects it maps
// (distinct .so files of /proc/PID/maps) by group; ratios against the floor.
//   bench_startup_floor [RUNS [TAVIMO [FLOOR]]]   (RUNS defaults to 9)
// The second launch's check reads a feed only where the feed's host is
// loopback and its certificate trusted: bench/in_private_feed_host.sh HOST
// makes it so in namespaces of its own and hands over the certificate
// (TAVIMO_BENCH_FEED_CERT, TAVIMO_BENCH_FEED_KEY), and an HTTPS server here
// answers the feed address with a feed whose newest version is the running
// one (unsigned: a build with a signing key fetches it and refuses it; the
// key is an EC key, as the script makes). Elsewhere the check is sent through
// http_proxy to a closed port of 127.0.0.1 and fails at once, with no TLS
// handshake; nothing leaves the machine either way.
#include "BenchFigures.h"
#include "SharedLibraryGroups.h"
#include "TlsFeedServer.h"
#include "platform/common/BuildConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Past the splash (100 ticks) with room to spare, as bench_startup waits.
constexpr qint64 kIdleAfterShownMs = 3000;
// After the feed is served: read, compared, nothing shown.
constexpr qint64 kIdleAfterFeedMs = 1000;
constexpr qint64 kFeedBoundMs = 15000;

enum class Launch { Floor, First, Second };

struct Program
{
    QString label;
    QString executable;
    Launch launch;
};

struct Figures
{
    QList<double> startupMs;
    QList<double> rssKiB;
    QList<double> anonKiB; // of rssKiB: the heap and other private memory
    QList<double> fileKiB; // of rssKiB: pages of files, the libraries' mostly
    QList<double> childrenKiB;
    QList<double> feedMs;
    QList<double> libraryCounts;
    QStringList libraries;             // of the last run
    QMap<QString, qint64> residentKiB; // by mapped file, of the last run
    QStringList children;              // names, over all runs
    int runs = 0;
};

// Where the second launch's check goes.
struct Feed
{
    TlsFeedServer *server = nullptr; // null: through a proxy that refuses
    QString proxy;
    QString description;
};

void waitUntil(const std::function<bool()> &done, qint64 boundMs)
{
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() > boundMs)
            loop.quit();
    });
    poll.start(10);
    if (!done())
        loop.exec();
}

QString readLoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return QStringLiteral("%1, %2, %3")
        .arg(QString::fromLatin1(fields.value(0)), QString::fromLatin1(fields.value(1)),
             QString::fromLatin1(fields.value(2)));
}

QProcessEnvironment environmentFor(const QTemporaryDir &home, const Launch launch, const Feed &feed)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tavimo.startup.debug=true"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // No session bus for any of them: neither program looks for one then.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                             "ALL_PROXY", "no_proxy", "NO_PROXY"})
        env.remove(QString::fromLatin1(name));
    if (launch == Launch::Second && !feed.proxy.isEmpty())
        env.insert(QStringLiteral("http_proxy"), feed.proxy);
    return env;
}

bool writeLaunchedBefore(const QTemporaryDir &home)
{
    const QString folder = home.filePath(QStringLiteral("config/") +
                                         QString::fromLatin1(BuildConfig::kOrganizationName));
    QFile conf(folder + QStringLiteral("/Tavimo.conf"));
    return QDir().mkpath(folder) && conf.open(QIODevice::WriteOnly) &&
           conf.write("[General]\nSecondLaunchFlag=true\n") > 0;
}

// One launch of `program`: its figures go to `figures`; false when it showed
// no window.
bool measure(const Program &program, const Feed &feed, Figures &figures)
{
    QTemporaryDir home;
    if (program.launch == Launch::Second && !writeLaunchedBefore(home)) {
        std::fprintf(stderr, "cannot write the stored values in %s\n", qPrintable(home.path()));
        return false;
    }
    QProcess process;
    process.setProcessEnvironment(environmentFor(home, program.launch, feed));
    process.setStandardOutputFile(QProcess::nullDevice());

    QElapsedTimer clock;
    qint64 shownNs = -1;
    qint64 feedNs = -1;
    QByteArray errors;
    QObject::connect(&process, &QProcess::readyReadStandardError, &process, [&] {
        errors += process.readAllStandardError();
        if (shownNs < 0 && errors.contains("main window shown"))
            shownNs = clock.nsecsElapsed();
    });
    const bool checks = program.launch == Launch::Second && feed.server;
    QMetaObject::Connection served;
    if (checks)
        served = QObject::connect(feed.server, &TlsFeedServer::feedServed, &process, [&] {
            if (feedNs < 0)
                feedNs = clock.nsecsElapsed();
        });

    clock.start();
    process.start(program.executable, {});
    waitUntil([&] { return shownNs >= 0 || process.state() == QProcess::NotRunning; }, 20000);
    if (shownNs < 0) {
        std::fprintf(stderr, "%s did not report its window: %s\n", qPrintable(program.label),
                     errors.constData());
        return false;
    }
    const qint64 shownMs = shownNs / 1'000'000;
    waitUntil(
        [&] {
            const qint64 now = clock.elapsed();
            if (now < shownMs + kIdleAfterShownMs)
                return false;
            if (!checks)
                return true;
            return feedNs >= 0 ? now >= feedNs / 1'000'000 + kIdleAfterFeedMs
                               : now >= shownMs + kFeedBoundMs;
        },
        kIdleAfterShownMs + kFeedBoundMs + kIdleAfterFeedMs);
    QObject::disconnect(served);

    const QString pid = QString::number(process.processId());
    figures.startupMs << shownNs / 1e6;
    figures.rssKiB << static_cast<double>(BenchFigures::statusKiB(pid, "VmRSS:"));
    figures.anonKiB << static_cast<double>(BenchFigures::statusKiB(pid, "RssAnon:"));
    figures.fileKiB << static_cast<double>(BenchFigures::statusKiB(pid, "RssFile:"));
    qint64 childrenKiB = 0;
    for (const qint64 child : BenchFigures::descendants(process.processId())) {
        childrenKiB +=
            std::max<qint64>(0, BenchFigures::statusKiB(QString::number(child), "VmRSS:"));
        QFile comm(QStringLiteral("/proc/%1/comm").arg(child));
        if (comm.open(QIODevice::ReadOnly)) {
            const QString name = QString::fromLocal8Bit(comm.readAll().trimmed());
            if (!figures.children.contains(name))
                figures.children << name;
        }
    }
    figures.childrenKiB << static_cast<double>(childrenKiB);
    figures.libraries = BenchFigures::mappedSharedObjects(pid);
    figures.residentKiB = BenchFigures::residentKiBByFile(pid);
    figures.libraryCounts << figures.libraries.size();
    if (feedNs >= 0)
        figures.feedMs << feedNs / 1e6;
    ++figures.runs;

    process.kill();
    process.waitForFinished();
    return true;
}

// A port of 127.0.0.1 that nothing listens on (taken, then let go).
quint16 closedLoopbackPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QByteArray feedOfRunningVersion()
{
    const QByteArray version = BuildConfig::kShortVersion;
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/"
           "sparkle\">\n<channel><title>Tavimo</title>\n<item><title>Tavimo " +
           version +
           "</title><pubDate>Thu, 17 Dec 2026 10:00:00 +0000</pubDate>"
           "<enclosure url=\"https://127.0.0.1/Tavimo-" +
           version + ".dmg\" sparkle:version=\"" + version +
           "\" urlWin32=\"https://127.0.0.1/Tavimo-" + version +
           "-setup.exe\" lengthWin32=\"1000\" type=\"application/octet-stream\"/>"
           "</item>\n</channel></rss>\n";
}

// The feed served where bench/in_private_feed_host.sh made the feed's host
// loopback; otherwise a proxy that refuses.
Feed chooseFeed(QObject *parent)
{
    const QUrl url(QString::fromUtf8(BuildConfig::kFeedUrl));
    const QString certificatePath = qEnvironmentVariable("TAVIMO_BENCH_FEED_CERT");
    const QString keyPath = qEnvironmentVariable("TAVIMO_BENCH_FEED_KEY");
    QString why = QStringLiteral("not run inside bench/in_private_feed_host.sh");
    if (!certificatePath.isEmpty()) {
        QFile certificateFile(certificatePath);
        QFile keyFile(keyPath);
        const QList<QHostAddress> addresses = QHostInfo::fromName(url.host()).addresses();
        if (url.scheme() != QLatin1String("https")) {
            why = QStringLiteral("the feed is not HTTPS");
        } else if (addresses.isEmpty() || !addresses.first().isLoopback()) {
            why = url.host() + QStringLiteral(" is not loopback here");
        } else if (!certificateFile.open(QIODevice::ReadOnly) ||
                   !keyFile.open(QIODevice::ReadOnly)) {
            why = QStringLiteral("no certificate or key to read");
        } else {
            auto *server = new TlsFeedServer(QSslCertificate(certificateFile.readAll(), QSsl::Pem),
                                             QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem),
                                             url.path().toUtf8(), feedOfRunningVersion(), parent);
            if (server->listen(static_cast<quint16>(url.port(443))))
                return {server,
                        {},
                        QStringLiteral("%1 served from 127.0.0.1 (newest item %2, the running "
                                       "version)")
                            .arg(url.toString(), QString::fromLatin1(BuildConfig::kShortVersion))};
            why = QStringLiteral("cannot listen on port %1: %2")
                      .arg(url.port(443))
                      .arg(server->errorString());
        }
    }
    const QString proxy = QStringLiteral("http://127.0.0.1:%1").arg(closedLoopbackPort());
    return {nullptr, proxy,
            QStringLiteral("not served (%1): the check goes through http_proxy=%2, a closed "
                           "port, and fails at once")
                .arg(why, proxy)};
}

double ratio(const QList<double> &values, const QList<double> &floor)
{
    const double base = BenchFigures::median(floor);
    return base > 0 ? BenchFigures::median(values) / base : 0;
}

// `figures`' shared objects by group, each group with the memory its files
// hold resident; names not in `floor` marked "+", or no names at all.
enum class Names { Listed, Left };
void printLibraries(const QString &label, const Figures &figures, const QStringList &floor,
                    Names names = Names::Listed)
{
    const QStringList &paths = figures.libraries;
    std::printf("\n%s maps %lld shared objects (MiB resident per group", qPrintable(label),
                static_cast<long long>(paths.size()));
    std::printf(floor.isEmpty() || names == Names::Left ? "):\n"
                                                        : "; + not mapped by the floor):\n");
    QStringList floorNames;
    for (const QString &path : floor)
        floorNames << SharedLibraryGroups::shortName(path);
    QMap<QString, QStringList> shown;
    QMap<QString, qint64> residentKiB;
    for (const QString &path : paths) {
        const QString group = SharedLibraryGroups::groupOf(path);
        const QString name = SharedLibraryGroups::shortName(path);
        shown[group] << (!floor.isEmpty() && !floorNames.contains(name) ? QLatin1Char('+') + name
                                                                        : name);
        residentKiB[group] += figures.residentKiB.value(path);
    }
    for (const QString &group : SharedLibraryGroups::names()) {
        if (!shown.contains(group))
            continue;
        std::printf("  %-20s %2lld %5.1f%s%s\n", qPrintable(group + QLatin1Char(':')),
                    static_cast<long long>(shown[group].size()), residentKiB[group] / 1024.0,
                    names == Names::Listed ? ": " : "",
                    names == Names::Listed ? qPrintable(shown[group].join(QLatin1Char(' '))) : "");
    }
    qint64 otherFilesKiB = 0;
    for (auto file = figures.residentKiB.cbegin(); file != figures.residentKiB.cend(); ++file)
        if (!paths.contains(file.key()))
            otherFilesKiB += file.value();
    std::printf("  %-20s    %5.1f  (the program, fonts, locale data, ...)\n",
                "other files:", otherFilesKiB / 1024.0);
}

// What `label` maps beyond or short of `other`'s list.
void printDifference(const QString &label, const QStringList &paths, const QString &otherLabel,
                     const QStringList &other)
{
    QStringList changes;
    for (const QString &path : paths)
        if (!other.contains(path))
            changes << QLatin1Char('+') + SharedLibraryGroups::shortName(path);
    for (const QString &path : other)
        if (!paths.contains(path))
            changes << QLatin1Char('-') + SharedLibraryGroups::shortName(path);
    std::printf("%s maps %lld shared objects, %s\n", qPrintable(label),
                static_cast<long long>(paths.size()),
                changes.isEmpty()
                    ? qPrintable(QStringLiteral("the same as ") + otherLabel)
                    : qPrintable(QStringLiteral("against ") + otherLabel + QStringLiteral(": ") +
                                 changes.join(QLatin1Char(' '))));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QString tavimo =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(TAVIMO_EXECUTABLE);
    const QString floor =
        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(FLOOR_EXECUTABLE);

    const Feed feed = chooseFeed(&app);
    const QList<Program> programs{
        {QStringLiteral("floor"), floor, Launch::Floor},
        {QStringLiteral("tavimo, first launch"), tavimo, Launch::First},
        {QStringLiteral("tavimo, second launch"), tavimo, Launch::Second},
    };
    QList<Figures> figures(programs.size());

    const QString loadBefore = readLoadAverage();
    for (int run = 0; run < runs; ++run)
        for (qsizetype i = 0; i < programs.size(); ++i)
            if (!measure(programs[i], feed, figures[i]))
                return 1;
    const QString loadAfter = readLoadAverage();

    std::printf("%d runs of each, interleaved, offscreen; load average (1, 5, 15 min) %s before, "
                "%s after\n",
                runs, qPrintable(loadBefore), qPrintable(loadAfter));
    std::printf("second launch's feed: %s\n", qPrintable(feed.description));
    if (feed.server)
        std::printf("  fetched in %lld of %d second launches, median %.0f ms after start\n",
                    static_cast<long long>(figures[2].feedMs.size()), figures[2].runs,
                    BenchFigures::median(figures[2].feedMs));

    const Figures &base = figures[0];
    std::printf("\n%-22s %28s  %29s  %7s  %s\n", "", "start to window shown, ms",
                "idle VmRSS, MiB (median)", "shared", "started processes' VmRSS, MiB");
    std::printf("%-22s %7s %6s %6s %7s  %6s %7s %6s %6s  %7s\n", "", "median", "min", "max",
                "ratio", "all", "ratio", "anon", "file", "objects");
    for (qsizetype i = 0; i < programs.size(); ++i) {
        const Figures &f = figures[i];
        const auto [least, most] = std::minmax_element(f.startupMs.begin(), f.startupMs.end());
        const QString children =
            f.children.isEmpty() ? QStringLiteral("none")
                                 : QStringLiteral("%1 (%2)")
                                       .arg(BenchFigures::median(f.childrenKiB) / 1024, 0, 'f', 1)
                                       .arg(f.children.join(QStringLiteral(", ")));
        std::printf("%-22s %7.1f %6.1f %6.1f %6.2fx  %6.1f %6.2fx %6.1f %6.1f  %7.0f  %s\n",
                    qPrintable(programs[i].label), BenchFigures::median(f.startupMs), *least, *most,
                    ratio(f.startupMs, base.startupMs), BenchFigures::median(f.rssKiB) / 1024,
                    ratio(f.rssKiB, base.rssKiB), BenchFigures::median(f.anonKiB) / 1024,
                    BenchFigures::median(f.fileKiB) / 1024, BenchFigures::median(f.libraryCounts),
                    qPrintable(children));
    }
    std::printf("targets on the second launch: start-up at most 1.20x, idle memory at most 1.15x "
                "the floor's\n");

    printLibraries(programs[0].label, base, {});
    printLibraries(programs[1].label, figures[1], base.libraries);
    printLibraries(programs[2].label, figures[2], base.libraries, Names::Left);
    printDifference(programs[2].label, figures[2].libraries, programs[1].label,
                    figures[1].libraries);
    return 0;
}
