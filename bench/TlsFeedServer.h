// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSslServer>

class QSslCertificate;
class QSslKey;
class QSslSocket;

// An HTTPS server on 127.0.0.1 that answers one path with one feed and every
// other path with 404, then closes the connection. It stands in for the
// feed's host where the host name is made to mean loopback (see
// bench/in_private_feed_host.sh), so that a launch's silent check reads a feed.
class TlsFeedServer : public QObject
{
    Q_OBJECT

public:
    TlsFeedServer(const QSslCertificate &certificate, const QSslKey &key, const QByteArray &path,
                  const QByteArray &feed, QObject *parent = nullptr);

    bool listen(quint16 port);
    QString errorString() const { return server_.errorString(); }
    int served() const { return served_; }

signals:
    // The feed's last byte has been handed to the connection.
    void feedServed();

private:
    void take(QSslSocket *socket);
    void readHead(QSslSocket *socket);
    void answer(QSslSocket *socket, const QByteArray &head);

    QSslServer server_;
    QByteArray path_;
    QByteArray feed_;
    int served_ = 0;
};
