// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "ProxyConfig.h"
#include "platform/time/TickClock.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class CurlTransfer;

// An asynchronous HTTP GET with the program's own proxy settings, through
// libcurl on this thread's event loop (CurlTransfer): a transfer that is
// abandoned or has failed has its connection closed at once, and no thread
// reads from it again. Any answer
// of the server, whatever its status code, arrives as a page; only a failure
// of the transfer itself (no connection, dropped, timed out, TLS refused)
// arrives as an error. TLS certificate errors are never ignored.
//
// Every transfer is bounded: an overall deadline, or a lowest average rate
// for a download that may be large, both on the tick clock; the size of the
// body; and the number and size of the response headers. A transfer past a
// bound fails like any other, with a time-out (deadline, rate) or a protocol
// failure (headers), and endedByBounds() tells the two kinds apart.
class HttpSocket : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<QNetworkReply::RawHeaderPair>;

    // Port used when a proxy host is set without a port.
    static constexpr qint32 kDefaultProxyPort = 80;
    static constexpr qint64 kDefaultMaximumBodySize = 4 * 1024 * 1024;
    static constexpr int kDefaultTransferTimeoutMs = 60'000;
    static constexpr qint32 kDefaultDeadlineTicks = 60 * 60; // a minute
    static constexpr qsizetype kMaximumHeaderCount = 100;
    static constexpr qint64 kMaximumHeaderBytes = 64 * 1024;
    // Redirects followed, at most, within one transfer.
    static constexpr int kMaximumRedirects = 50;

    // Whether `url` is an http or https address: the only ones this socket speaks.
    static bool isWebAddress(const QUrl &url);

    explicit HttpSocket(QObject *parent = nullptr);
    ~HttpSocket() override;

    // The proxy of every connection made from now on, a redirect's too.
    // Kind::None, or no host, is a direct connection; a host without a port
    // is reached at the kind's usual port (kDefaultProxyPort, 1080 for
    // SOCKS5); hosts among its exceptions are reached directly. Kind::Refused: every transfer then
    // fails at once with UnknownProxyError, and nothing connects anywhere,
    // directly least of all.
    void setProxy(const ProxyConfig &proxy) { proxy_ = proxy; }
    const ProxyConfig &proxy() const { return proxy_; }

    // The socket never holds more than this many bytes of a body, plus one:
    // a longer body is cut off at once after `bytes` + 1 bytes and delivered
    // as a page with bodyTruncated() true.
    void setMaximumBodySize(qint64 bytes) { maximumBodySize_ = bytes; }
    qint64 maximumBodySize() const { return maximumBodySize_; }
    // Whether the socket keeps the body to hand it over with the page. When it
    // does not, each piece is handed over only in receiveProgress and the page
    // comes with an empty body: for downloads too large to hold in memory.
    void setBodyKept(bool kept) { bodyKept_ = kept; }
    // The bytes of the body received so far, kept or not.
    qint64 bodySize() const { return received_; }
    // A transfer with no data for this long fails with a time-out error.
    void setTransferTimeout(int milliseconds) { transferTimeoutMs_ = milliseconds; }
    // A transfer not finished this many ticks after it started fails with a
    // time-out error; 0 for no deadline.
    void setDeadline(qint32 ticks) { deadlineTicks_ = ticks; }
    qint32 deadline() const { return deadlineTicks_; }
    // From `graceTicks` after its start, a transfer whose body has come on
    // average slower than `bytesPerSecond` since the start fails with a
    // time-out error: a slow but live link still finishes, a trickle does
    // not. 0 bytes per second for no lowest rate.
    void setMinimumAverageRate(qint64 bytesPerSecond, qint32 graceTicks)
    {
        minimumRate_ = bytesPerSecond;
        graceTicks_ = graceTicks;
    }

    // Starts a GET; a transfer still under way is abandoned first.
    void get(const QUrl &url);
    // Ends a transfer under way; no signal follows.
    void close();
    bool isActive() const { return !curl_.isNull(); }
    bool bodyTruncated() const { return truncated_; }
    // Whether the last transfer was ended by one of the socket's own bounds
    // (deadline, lowest rate, headers) or by a refused proxy.
    bool endedByBounds() const { return endedByBounds_; }

signals:
    void pageReceived(const QUrl &url, int status, const HttpSocket::Headers &headers,
                      const QByteArray &body);
    // `total` is -1 while the server has not said the size.
    void receiveProgress(qint64 received, qint64 total, const QByteArray &newData);
    // `code` is the QNetworkReply::NetworkError of the failure.
    void error(int code);

private:
    void start(const QUrl &url);
    void advance();
    bool deliverBody();
    void follow(const QUrl &target);
    void finishPage();
    void abandon();
    void endTransferChecks();
    void endByBounds(QNetworkReply::NetworkError code);
    void fail(int code);
    void checkRate();
    // The proxy for `url` in curl's form, empty for a direct connection.
    QByteArray proxyFor(const QUrl &url) const;
    // `check`, run only while the transfer it was set for is still the current one.
    template <typename Check> auto whileCurrent(Check check)
    {
        return [this, transfer = transfer_.data(), check] {
            if (transfer_ == transfer)
                check();
        };
    }

    ProxyConfig proxy_;
    QPointer<CurlTransfer> curl_;
    QUrl url_;
    int redirects_ = 0;
    // The current transfer's timed checks run in this object's name; deleted
    // with the transfer, it takes them along.
    QPointer<QObject> transfer_;
    qint32 started_ = 0;
    qint32 deadlineTicks_ = kDefaultDeadlineTicks;
    qint64 minimumRate_ = 0;
    qint32 graceTicks_ = 0;
    bool endedByBounds_ = false;
    QByteArray body_;
    qint64 received_ = 0;
    qint64 maximumBodySize_ = kDefaultMaximumBodySize;
    int transferTimeoutMs_ = kDefaultTransferTimeoutMs;
    bool truncated_ = false;
    bool bodyKept_ = true;
};
