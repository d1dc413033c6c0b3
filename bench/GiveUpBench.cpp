// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// What a response head that never ends costs once the program has given up on
// it. A loopback server in this process sends the head as fast as it is taken
// (one endless line, or endless lines) or trickles it (64 bytes every 20 ms,
// given up at a one-second deadline on the system's tick clock). Prints, for
// each: how long the transfer lasted and how it ended, then the processor
// time of the whole process (the server included) and the bytes the server
// could still send over a window after the give-up.
//   bench_giveup [WINDOW_SECONDS]     (default 5)
#include "tests/support/HostileHeads.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/ProcessorTime.h"
#include "updater/network/HttpSocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>

namespace {

struct Head
{
    const char *name;
    QByteArray start;
    QByteArray piece;
    bool trickled;
};

void wait(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void run(const Head &head, int windowMs)
{
    qint64 sent = 0;
    LocalHttpServer server;
    server.serveRaw(QStringLiteral("/"), [&](QTcpSocket *socket) {
        socket->write(head.start);
        const QByteArray piece = head.piece;
        if (head.trickled) {
            auto *timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket, piece, &sent] {
                socket->write(piece);
                sent += piece.size();
            });
            timer->start(20);
            return;
        }
        const auto more = [socket, piece, &sent] {
            if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() == 0) {
                socket->write(piece);
                sent += piece.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        more();
    });
    if (!server.listen()) {
        std::printf("%s: no server\n", head.name);
        return;
    }
    HttpSocket socket;
    socket.setDeadline(60); // one second
    int failure = -1;
    QEventLoop ended;
    QObject::connect(&socket, &HttpSocket::error, &ended, [&](int code) {
        failure = code;
        ended.quit();
    });
    QObject::connect(&socket, &HttpSocket::pageReceived, &ended, &QEventLoop::quit);
    QElapsedTimer transfer;
    transfer.start();
    const qint64 processorAtStart = processorTimeMs();
    socket.get(server.url(QStringLiteral("/")));
    QTimer::singleShot(30'000, &ended, &QEventLoop::quit);
    ended.exec();
    const qint64 transferMs = transfer.elapsed();
    const qint64 processorOfTransfer = processorTimeMs() - processorAtStart;
    const qint64 sentAtGiveUp = sent;

    const qint64 processorBefore = processorTimeMs();
    QElapsedTimer window;
    window.start();
    wait(windowMs);
    const qint64 spent = processorTimeMs() - processorBefore;
    std::printf("%-22s ended after %5lld ms (error %d, by its bounds: %s), %6.1f KiB sent, "
                "%4lld ms processor time\n"
                "%-22s after giving up: %4lld ms processor time in %lld ms (%.2f%%), "
                "%lld bytes sent, closed by the client: %s\n",
                head.name, static_cast<long long>(transferMs), failure,
                socket.endedByBounds() ? "yes" : "no", sentAtGiveUp / 1024.0,
                static_cast<long long>(processorOfTransfer), "", static_cast<long long>(spent),
                static_cast<long long>(window.elapsed()), 100.0 * spent / window.elapsed(),
                static_cast<long long>(sent - sentAtGiveUp),
                server.closedByClient > 0 ? "yes" : "no");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int windowMs = (argc > 1 ? QByteArray(argv[1]).toInt() : 5) * 1000;
    const QByteArray lines = HostileHeads::manyLines();
    const Head heads[] = {
        {"one endless line", "HTTP/1.1 200 OK\r\nX-Endless: ", QByteArray(16 * 1024, 'a'), false},
        {"endless lines", "HTTP/1.1 200 OK\r\n", lines, false},
        {"a trickled line", "HTTP/1.1 200 OK\r\nX-Slow: ", QByteArray(64, 'a'), true},
    };
    for (const Head &head : heads)
        run(head, windowMs);
    return 0;
}
