// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The installer download of the real update window over the real network
// stack, against `curl -o` fetching the same file from the same loopback
// server. Prints, as medians over the runs: the time from the Install click to
// the checked file (and curl's time to the complete file) with the throughput
// ratio; the processor time of the download; the peak resident memory above
// the idle window; and how smoothly the progress bar moved (how many values it
// took, and the longest the event loop went without running a 10 ms timer).
// Each figure is given twice: for an unsigned installer (length and MD5), and
// for one signed with a key built in (length, MD5 and the streamed Ed25519
// signature check).
//   bench_download [MIB] [RUNS]     (default 300 MiB, 3 runs)
// The file is made at run time in a temporary folder and served by a small
// Python server on 127.0.0.1 that sends it with sendfile().
#include "BenchFigures.h"
#include "tests/support/SigningKeyPair.h"
#include "updater/UpdateSigningKey.h"
#include "updater/system/FileLauncher.h"
#include "updater/system/MessageBox.h"
#include "updater/system/QuitRequest.h"
#include "updater/ui/UpdateWindow.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

class QuietMessageBox : public MessageBox
{
public:
    void show(const QString &text) override { messages.append(text); }
    QStringList messages;
};

class RecordingLauncher : public FileLauncher
{
public:
    void open(const QString &path, QObject *context, Done done) override
    {
        opened.append(path);
        QTimer::singleShot(0, context, [done = std::move(done)] { done(0); });
    }
    QStringList opened;
};

class RecordingQuit : public QuitRequest
{
public:
    void quit(int status) override { statuses.append(status); }
    QList<int> statuses;
};

// Serves the one file at every path, with its length, by sendfile().
const char kServer[] = R"(
import os, socket, sys, threading
path = sys.argv[1]
size = os.path.getsize(path)
listener = socket.socket()
listener.bind(('127.0.0.1', 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)
def serve(conn):
    with conn:
        request = b''
        while b'\r\n\r\n' not in request:
            chunk = conn.recv(4096)
            if not chunk:
                return
            request += chunk
        conn.sendall(b'HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n'
                     b'Content-Length: %d\r\nConnection: close\r\n\r\n' % size)
        with open(path, 'rb') as f:
            offset = 0
            while offset < size:
                sent = os.sendfile(conn.fileno(), f.fileno(), offset, size - offset)
                if sent == 0:
                    break
                offset += sent
while True:
    conn, _ = listener.accept()
    threading.Thread(target=serve, args=(conn,), daemon=True).start()
)";

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Processor seconds of each thread of this process, by thread id.
QHash<QString, double> threadSeconds()
{
    QHash<QString, double> seconds;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString &task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(task));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
        seconds[task] = (fields.value(11).toDouble() + fields.value(12).toDouble()) / tick;
    }
    return seconds;
}

// Starts the peak resident memory (VmHWM) afresh from the current resident size.
void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A file of `mib` MiB of varied bytes, written in 1 MiB pieces; its MD5.
QString makeInstaller(const QString &path, int mib)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
    QCryptographicHash md5(QCryptographicHash::Md5);
    for (int i = 0; i < mib; ++i) {
        std::memcpy(block.data(), &i, sizeof i); // no two pieces alike
        md5.addData(block);
        if (file.write(block) != block.size())
            return {};
    }
    return QString::fromLatin1(md5.result().toHex());
}

struct Run
{
    double seconds = 0;
    double lastByteSeconds = 0;
    double processor = 0;
    double mainThread = 0;
    double peakAboveIdleMiB = 0;
    int barValues = 0;
    int pieces = 0;
    double longestStallMs = 0;
    bool ok = false;
};

// The signing key and the installer's signature; both empty for an unsigned download.
struct Signing
{
    QByteArray publicKeyBase64;
    QString signature;
};

// Signs the file as the maker would, from a read-only mapping (the file's
// pages are given back when it is unmapped, before any figure is taken).
Signing signFile(const QString &path)
{
    const SigningKeyPair maker;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return {};
    const QByteArray signature = maker.sign(QByteArrayView(mapped, file.size()));
    file.unmap(mapped);
    return {maker.publicKey.toBase64(), QString::fromLatin1(signature.toBase64())};
}

Run downloadWithTavimo(const QUrl &url, qint32 length, const QString &md5, const QString &out,
                       const Signing &signing)
{
    UpdateSigningKey key(signing.publicKeyBase64);
    Seam<UpdateSigningKey>::Override keySeam(key);
    QuietMessageBox messages;
    RecordingLauncher launcher;
    RecordingQuit quit;
    Seam<MessageBox>::Override messageSeam(messages);
    Seam<FileLauncher>::Override launcherSeam(launcher);
    Seam<QuitRequest>::Override quitSeam(quit);

    QPointer<UpdateWindow> window = UpdateWindow::instance();
    window->Init(QStringLiteral("9.9"), QString(), url.toString(), length, md5, signing.signature);
    QEventLoop settle; // the window shown and idle
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();

    Run run;
    QElapsedTimer clock;
    QObject::connect(window->sock, &HttpSocket::receiveProgress, window,
                     [&](qint64 received, qint64 total) {
                         ++run.pieces;
                         if (received == total)
                             run.lastByteSeconds = clock.nsecsElapsed() / 1e9;
                     });
    QObject::connect(window->bar, &QProgressBar::valueChanged, window, [&run] { ++run.barValues; });
    // The event loop's longest pause: how late a 10 ms timer comes at worst.
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    qint64 lastBeat = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, &heartbeat, [&] {
        const qint64 now = clock.nsecsElapsed();
        run.longestStallMs = std::max(run.longestStallMs, (now - lastBeat) / 1e6);
        lastBeat = now;
    });

    const qint64 idleKiB = BenchFigures::statusKiB(QStringLiteral("self"), "VmRSS:");
    resetPeakResident();
    const double processorBefore = processorSeconds();
    const QHash<QString, double> threadsBefore = threadSeconds();
    clock.start();
    heartbeat.start(10);
    window->InstallButton->click();
    const QDeadlineTimer limit(10 * 60 * 1000);
    while (messages.messages.isEmpty() && quit.statuses.isEmpty() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // the heartbeat wakes it
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.processor = processorSeconds() - processorBefore;
    const QString mainId = QString::number(getpid());
    run.mainThread = threadSeconds().value(mainId) - threadsBefore.value(mainId);
    heartbeat.stop();
    run.peakAboveIdleMiB =
        (BenchFigures::statusKiB(QStringLiteral("self"), "VmHWM:") - idleKiB) / 1024.0;
    run.ok = messages.messages.isEmpty() && launcher.opened == QStringList{out};
    if (!run.ok)
        std::fprintf(stderr, "download failed: %s\n",
                     qPrintable(messages.messages.value(0, QStringLiteral("(no message)"))));
    delete window;
    QFile::remove(out);
    QCoreApplication::processEvents();
    return run;
}

double downloadWithCurl(const QUrl &url, const QString &out)
{
    QProcess curl;
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                QStringLiteral("-o"), out, url.toString()});
    if (!curl.waitForFinished(10 * 60 * 1000) || curl.exitCode() != 0)
        return -1;
    const double seconds = clock.nsecsElapsed() / 1e9;
    QFile::remove(out);
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int mib = argc > 1 ? std::max(1, atoi(argv[1])) : 300;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    QTemporaryDir scratch;
    const QString source = scratch.filePath(QStringLiteral("served.exe"));
    const QString md5 = makeInstaller(source, mib);
    if (md5.isEmpty()) {
        std::fprintf(stderr, "could not make the %d MiB file\n", mib);
        return 1;
    }
    QDir(scratch.path()).mkdir(QStringLiteral("tmp"));
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    qputenv("TMPDIR", QFile::encodeName(temporary));

    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kServer), source});
    if (!server.waitForReadyRead(10'000)) {
        std::fprintf(stderr, "the loopback server did not start\n");
        return 1;
    }
    const int port = server.readLine().trimmed().toInt();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setPath(QStringLiteral("/Tavimo-setup.exe"));

    const qint32 length = mib * 1024 * 1024;
    const QString installed = QDir(temporary).filePath(QStringLiteral("install.exe"));
    const Signing signing = signFile(source);
    if (signing.signature.isEmpty()) {
        std::fprintf(stderr, "could not sign the %d MiB file\n", mib);
        return 1;
    }
    struct Figures
    {
        const char *name;
        Signing signing;
        QList<double> seconds, processor, mainThread, peak, stall, values;
    };
    Figures kinds[] = {{"unsigned", {}, {}, {}, {}, {}, {}, {}},
                       {"signed", signing, {}, {}, {}, {}, {}, {}}};
    QList<double> curlSeconds;
    for (int i = 0; i < runs; ++i) {
        // Interleaved, so that all see the same machine.
        const double curl = downloadWithCurl(url, scratch.filePath(QStringLiteral("curl.out")));
        if (curl < 0) {
            std::fprintf(stderr, "run %d failed: curl\n", i + 1);
            server.kill();
            server.waitForFinished();
            return 1;
        }
        curlSeconds.append(curl);
        for (Figures &kind : kinds) {
            const Run run = downloadWithTavimo(url, length, md5, installed, kind.signing);
            if (!run.ok) {
                std::fprintf(stderr, "run %d failed (%s)\n", i + 1, kind.name);
                server.kill();
                server.waitForFinished();
                return 1;
            }
            kind.seconds.append(run.seconds);
            kind.processor.append(run.processor);
            kind.mainThread.append(run.mainThread);
            kind.peak.append(run.peakAboveIdleMiB);
            kind.stall.append(run.longestStallMs);
            kind.values.append(run.barValues);
            std::printf("run %d, %s: curl %.3f s, tavimo %.3f s (last byte at %.3f s), "
                        "processor %.3f s (main thread %.2f s), peak +%.1f MiB, "
                        "%d pieces, %d bar values, longest stall %.1f ms\n",
                        i + 1, kind.name, curl, run.seconds, run.lastByteSeconds, run.processor,
                        run.mainThread, run.peakAboveIdleMiB, run.pieces, run.barValues,
                        run.longestStallMs);
        }
    }
    server.kill();
    server.waitForFinished();

    const double mb = mib * 1024.0 * 1024.0 / 1e6;
    const double curl = BenchFigures::median(curlSeconds);
    std::printf("file: %d MiB over 127.0.0.1, median of %d runs\n", mib, runs);
    std::printf("curl -o:            %.3f s  (%.0f MB/s)\n", curl, mb / curl);
    for (const Figures &kind : kinds) {
        const double tavimo = BenchFigures::median(kind.seconds);
        std::printf("%s installer:\n", kind.name);
        std::printf("  Install to checked: %.3f s  (%.0f MB/s), %.2fx curl's throughput\n", tavimo,
                    mb / tavimo, curl / tavimo);
        std::printf("  processor time:     %.3f s, of which the main thread %.3f s\n",
                    BenchFigures::median(kind.processor), BenchFigures::median(kind.mainThread));
        std::printf("  peak resident above idle: %.1f MiB\n", BenchFigures::median(kind.peak));
        std::printf("  progress bar: %.0f values, event loop's longest pause %.1f ms\n",
                    BenchFigures::median(kind.values), BenchFigures::median(kind.stall));
    }
    return 0;
}
