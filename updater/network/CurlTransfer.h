// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include "ResponseHead.h"

#include <curl/curl.h>

class QSocketNotifier;

// One HTTP GET through libcurl, driven by this thread's event loop: curl
// reads only when Qt finds its socket readable, and only on this thread.
// Deleting the transfer closes its connection there and then, so nothing
// reads from it again, whatever the server still sends. Its sockets are the
// program's own (TransferSocket): no process the program starts keeps one
// open, and no connection is kept for another transfer, so stopping closes
// every socket the transfer opened.
//
// The response head is bounded as it arrives (lines and bytes, and curl's own
// bound on one line); the body is cut one byte past its bound. Redirects are
// not followed here: a redirect's head ends the transfer, and whoever started
// it decides whether to go on.
class CurlTransfer : public QObject
{
    Q_OBJECT

public:
    // Loads libcurl's TLS back end and other global state; done before the
    // first transfer anyway, and done early by a process that confines itself
    // before it talks to the network.
    static void initialise();

    using Header = ResponseHead::Header;

    struct Options
    {
        QUrl url;
        // A proxy in curl's form ("http://host:port", "socks5://…",
        // "socks5h://…"); empty for a direct connection.
        QByteArray proxy;
        QByteArray proxyUser;
        QByteArray proxyPassword;
        qint64 maximumBodySize = 0;
        qsizetype maximumHeaderCount = 0;
        qint64 maximumHeaderBytes = 0;
        // A transfer with no data for this long fails with a time-out.
        int stallTimeoutMs = 60'000;
    };

    enum class Outcome {
        Running,
        Complete,     // the whole answer arrived
        Redirect,     // a redirect's head arrived; redirectTarget() says where
        HeadTooLarge, // the head passed its bounds and was cut there
        BodyTooLarge, // the body passed its bound and was cut one byte past it
        Failed,       // the transfer itself failed: failure() says how
    };

    explicit CurlTransfer(const Options &options, QObject *parent = nullptr);
    ~CurlTransfer() override;

    // Ends the transfer and closes its connection now; nothing is read after.
    void stop();

    Outcome outcome() const { return outcome_; }
    // Whether the final head (not one of a 1xx answer) arrived whole.
    bool headComplete() const { return head_.isComplete(); }
    int status() const { return head_.status(); }
    const QList<Header> &headers() const { return head_.headers(); }
    // The Content-Length of the final head, -1 if it gave none.
    qint64 contentLength() const { return head_.contentLength(); }
    // The body that arrived since the last call.
    QByteArray takeBody();
    QUrl redirectTarget() const { return redirectTarget_; }
    // The QNetworkReply::NetworkError that stands for a failure.
    int failure() const { return failure_; }

signals:
    // Something arrived or the transfer ended: emitted from the event loop,
    // never from inside curl, so a listener may delete the transfer.
    void changed();

private:
    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *self, void *socketData);
    static int onTimer(CURLM *multi, long timeoutMs, void *self);
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static curl_socket_t onOpenSocket(void *self, curlsocktype purpose, curl_sockaddr *address);
    static int onCloseSocket(void *self, curl_socket_t socket);

    void act(curl_socket_t socket, int events);
    void watch(curl_socket_t socket, int what);
    size_t headerLine(const QByteArray &line);
    size_t bodyPiece(const char *data, size_t size);
    void collectResult();
    int failureFor(CURLcode code) const;

    Options options_;
    // Fixed C strings that curl reads while the transfer lasts.
    QByteArray urlText_;
    char errorText_[CURL_ERROR_SIZE] = {};
    CURLM *multi_ = nullptr;
    CURL *easy_ = nullptr;
    // Per socket of curl's: a notifier for reading and one for writing.
    QHash<curl_socket_t, QPair<QSocketNotifier *, QSocketNotifier *>> notifiers_;
    // Every socket curl opened and has not closed yet: none once stopped.
    QSet<curl_socket_t> sockets_;
    QTimer timer_;
    Outcome outcome_ = Outcome::Running;
    ResponseHead head_;
    QByteArray pending_;
    qint64 received_ = 0;
    QUrl redirectTarget_;
    int failure_ = 0;
    bool news_ = false;
};
