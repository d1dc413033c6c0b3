// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "LocalTinyproxy.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <utility>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

// A port that was free a moment ago.
quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

LocalTinyproxy::LocalTinyproxy(QString folder) : folder_(std::move(folder))
{
#if defined(Q_OS_LINUX)
    // Should the test itself crash, the proxy goes with it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
}

LocalTinyproxy::~LocalTinyproxy()
{
    stop();
}

QString LocalTinyproxy::logPath() const
{
    return QDir(folder_).filePath(QStringLiteral("tinyproxy.log"));
}

QByteArray LocalTinyproxy::log() const
{
    QFile file(logPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 LocalTinyproxy::start(const QString &extraConfig)
{
    stop();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("tinyproxy"));
    const quint16 port = freeLoopbackPort();
    if (program.isEmpty() || port == 0)
        return 0;
    const QDir folder(folder_);
    QFile config(folder.filePath(QStringLiteral("tinyproxy.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return 0;
    config.write(QStringLiteral("Port %1\nListen 127.0.0.1\nAllow 127.0.0.1\n"
                                "LogFile \"%2\"\nLogLevel Info\nPidFile \"%3\"\n")
                     .arg(port)
                     .arg(logPath(), folder.filePath(QStringLiteral("tinyproxy.pid")))
                     .toUtf8());
    config.write(extraConfig.toUtf8());
    config.close();

    process_.start(program, {QStringLiteral("-d"), QStringLiteral("-c"), config.fileName()});
    if (!process_.waitForStarted())
        return 0;
    for (int attempt = 0; attempt < 100 && process_.state() == QProcess::Running; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(100)) {
            port_ = port;
            return port;
        }
        QTest::qWait(50);
    }
    stop();
    return 0;
}

void LocalTinyproxy::stop()
{
    port_ = 0;
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished();
    }
}
