// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// A user-asked update check against a name server that never answers, run in
// namespaces where 127.0.0.1 is the only name server (this program plays it,
// reading every query and answering none):
//   TAVIMO_RESOLVER_OPTIONS="timeout:5 attempts:2" bash
//       tests/updater/in_private_resolver.sh build/bin/bench_nameserver
// (the options are glibc's defaults). Prints, for the check as the program
// makes it and for the same name looked up on the UI thread the way it used
// to be: the time from the start to the answer, the turns of the event loop
// meanwhile and the longest gap between two turns. Then how long the process
// takes to end when it quits while the resolver still waits.
#include "updater/system/MessageBox.h"
#include "updater/ui/UpdaterEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>

namespace {

const QString kFeedUrl = QStringLiteral("http://updates.tavimo.test/Updates/Tavimo/appcast.xml");

class CountingMessageBox : public MessageBox
{
public:
    void show(const QString &text) override { last = text; }
    QString last;
};

// Turns of the event loop, counted by a 5 ms timer.
struct LoopWatch
{
    int turns = 0;
    qint64 longestGapMs = 0;
    QElapsedTimer sinceTurn;
    QTimer timer;

    LoopWatch()
    {
        sinceTurn.start();
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longestGapMs = qMax(longestGapMs, sinceTurn.restart());
            ++turns;
        });
        timer.start(5);
    }
    void stop()
    {
        longestGapMs = qMax(longestGapMs, sinceTurn.elapsed());
        timer.stop();
    }
};

void waitUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void report(const char *what, qint64 ms, const LoopWatch &watch, const QString &outcome)
{
    std::printf("%-28s answer after %6lld ms, %5d loop turns, longest gap %6lld ms (%s)\n", what,
                ms, watch.turns, watch.longestGapMs, qPrintable(outcome));
}

int quitDuringLookup()
{
    CountingMessageBox box;
    Seam<MessageBox>::Override boxOverride(box);
    UpdaterEngine::Configure(kFeedUrl);
    UpdaterEngine::CheckForUpdates();
    QTimer::singleShot(500, [] {
        std::printf("quitting\n");
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (application.arguments().contains(QStringLiteral("--quit-during-lookup")))
        return quitDuringLookup();

    QUdpSocket server;
    int queries = 0;
    QObject::connect(&server, &QUdpSocket::readyRead, [&] {
        while (server.hasPendingDatagrams()) {
            server.receiveDatagram();
            ++queries;
        }
    });
    if (!server.bind(QHostAddress(QHostAddress::LocalHost), 53)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:53; run me in in_private_resolver.sh\n");
        return 1;
    }

    {
        CountingMessageBox box;
        Seam<MessageBox>::Override boxOverride(box);
        UpdaterEngine::Configure(kFeedUrl);
        LoopWatch watch;
        QElapsedTimer clock;
        clock.start();
        UpdaterEngine::CheckForUpdates();
        waitUntil([&] { return !box.last.isEmpty(); });
        const qint64 ms = clock.elapsed();
        watch.stop();
        report("check (asynchronous)", ms, watch, box.last);
    }
    {
        LoopWatch watch;
        QElapsedTimer clock;
        clock.start();
        const QHostInfo info = QHostInfo::fromName(QStringLiteral("updates.tavimo.test"));
        const qint64 ms = clock.elapsed();
        QCoreApplication::processEvents();
        watch.stop();
        report("lookup on the UI thread", ms, watch, info.errorString());
    }
    std::printf("queries received: %d\n", queries);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer sinceQuit;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, [&] {
        if (child.readAllStandardOutput().contains("quitting"))
            sinceQuit.start();
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--quit-during-lookup")});
    waitUntil([&] { return child.state() == QProcess::NotRunning; });
    std::printf("quit while the resolver waits: the process ended %lld ms after quitting\n",
                sinceQuit.isValid() ? sinceQuit.elapsed() : -1LL);
    return 0;
}
