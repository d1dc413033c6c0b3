// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "TlsFeedServer.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

TlsFeedServer::TlsFeedServer(const QSslCertificate &certificate, const QSslKey &key,
                             const QByteArray &path, const QByteArray &feed, QObject *parent)
    : QObject(parent), path_(path), feed_(feed)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(configuration);
    // Handed over once the handshake is done.
    connect(&server_, &QSslServer::pendingConnectionAvailable, this, [this] {
        while (server_.hasPendingConnections())
            take(qobject_cast<QSslSocket *>(server_.nextPendingConnection()));
    });
}

bool TlsFeedServer::listen(quint16 port)
{
    return server_.listen(QHostAddress::LocalHost, port);
}

void TlsFeedServer::take(QSslSocket *socket)
{
    if (!socket)
        return;
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readHead(socket); });
    // The request may have come with the end of the handshake.
    readHead(socket);
}

void TlsFeedServer::readHead(QSslSocket *socket)
{
    if (socket->property("answered").toBool())
        return;
    const QByteArray head = socket->peek(socket->bytesAvailable());
    if (!head.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    socket->readAll();
    answer(socket, head);
}

void TlsFeedServer::answer(QSslSocket *socket, const QByteArray &head)
{
    // "GET /path HTTP/1.1": the path is the second word of the first line.
    const QByteArray requested = head.left(head.indexOf("\r\n")).split(' ').value(1);
    const bool known = requested == path_;
    const QByteArray body = known ? feed_ : QByteArrayLiteral("not here\n");
    const QByteArray status = known ? "HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\n"
                                    : "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n";
    socket->write(status + "Content-Length: " + QByteArray::number(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
    if (known) {
        ++served_;
        emit feedServed();
    }
}
