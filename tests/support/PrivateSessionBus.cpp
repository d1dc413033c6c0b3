// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "PrivateSessionBus.h"

#include <QFile>

namespace {

constexpr int kStartMs = 10'000;
constexpr int kStopMs = 5'000;
const QString kProgramConnection = QStringLiteral("tavimo-test-program");

} // namespace

PrivateSessionBus::PrivateSessionBus()
{
    const QString config = dir_.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Like the session bus, but listening in our folder and with no service
    // folders: nothing is started on demand.
    file.write(
        QStringLiteral(
            R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(dir_.path())
            .toUtf8());
    file.close();

    daemon_.setProgram(QStringLiteral("dbus-daemon"));
    daemon_.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                          QStringLiteral("--print-address=1")});
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start();
    if (!daemon_.waitForStarted(kStartMs))
        return;
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(kStartMs)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (!address_.isEmpty())
        connect(kProgramConnection);
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString &name : std::as_const(names_))
        QDBusConnection::disconnectFromBus(name);
    if (daemon_.state() == QProcess::NotRunning)
        return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(kStopMs)) {
        daemon_.kill();
        daemon_.waitForFinished(kStopMs);
    }
}

QDBusConnection PrivateSessionBus::connection() const
{
    return QDBusConnection(kProgramConnection);
}

QDBusConnection PrivateSessionBus::connect(const QString &name)
{
    names_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}
