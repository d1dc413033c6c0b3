// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "HttpSocket.h"

#include "CurlTransfer.h"

#include <QTimer>

namespace {

constexpr qint32 kTicksPerSecond = 60;
constexpr quint16 kDefaultSocksPort = 1080;

} // namespace

HttpSocket::HttpSocket(QObject *parent) : QObject(parent) {}

HttpSocket::~HttpSocket()
{
    abandon();
}

void HttpSocket::get(const QUrl &url)
{
    abandon();
    body_.clear();
    received_ = 0;
    truncated_ = false;
    endedByBounds_ = false;
    redirects_ = 0;
    QObject *transfer = new QObject(this);
    transfer_ = transfer;

    if (proxy_.isRefused()) {
        // No connection at all: the user's proxy is the only way out allowed.
        QTimer::singleShot(0, transfer,
                           whileCurrent([this] { endByBounds(QNetworkReply::UnknownProxyError); }));
        return;
    }
    start(url);

    TickClock &clock = TickClock::current();
    started_ = clock.ticks();
    if (deadlineTicks_ > 0)
        clock.callAt(TickClock::ticksAfter(started_, deadlineTicks_), transfer,
                     whileCurrent([this] { endByBounds(QNetworkReply::TimeoutError); }));
    if (minimumRate_ > 0)
        clock.callAt(TickClock::ticksAfter(started_, qMax(graceTicks_, 1)), transfer,
                     whileCurrent([this] { checkRate(); }));
}

void HttpSocket::start(const QUrl &url)
{
    url_ = url;
    CurlTransfer::Options options;
    options.url = url;
    // Decided here for every address, redirects included: curl reads no
    // proxy setting of its own.
    options.proxy = proxyFor(url);
    options.proxyUser = proxy_.user.toUtf8();
    options.proxyPassword = proxy_.password.toUtf8();
    options.maximumBodySize = maximumBodySize_ - received_;
    options.maximumHeaderCount = kMaximumHeaderCount;
    options.maximumHeaderBytes = kMaximumHeaderBytes;
    options.stallTimeoutMs = transferTimeoutMs_;
    curl_ = new CurlTransfer(options, this);
    connect(curl_, &CurlTransfer::changed, this, &HttpSocket::advance);
}

QByteArray HttpSocket::proxyFor(const QUrl &url) const
{
    // socks5: names looked up here; socks5h: names sent to the proxy.
    const char *scheme = nullptr;
    quint16 defaultPort = kDefaultProxyPort;
    switch (proxy_.kind) {
    case ProxyConfig::Kind::None:
    case ProxyConfig::Kind::Refused:
        return {};
    case ProxyConfig::Kind::Http:
        scheme = "http";
        break;
    case ProxyConfig::Kind::Socks5:
        scheme = "socks5";
        defaultPort = kDefaultSocksPort;
        break;
    case ProxyConfig::Kind::Socks5RemoteNames:
        scheme = "socks5h";
        defaultPort = kDefaultSocksPort;
        break;
    }
    if (proxy_.host.isEmpty() || proxy_.exceptions.matches(url.host()))
        return {};
    const quint16 port =
        proxy_.port > 0 && proxy_.port <= 65535 ? static_cast<quint16>(proxy_.port) : defaultPort;
    QByteArray host = QUrl::toAce(proxy_.host);
    if (host.isEmpty())
        host = proxy_.host.toUtf8();
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']'; // an IPv6 address
    return QByteArray(scheme) + "://" + host + ':' + QByteArray::number(port);
}

void HttpSocket::close()
{
    abandon();
}

void HttpSocket::endTransferChecks()
{
    if (transfer_)
        transfer_->deleteLater();
    transfer_.clear();
}

void HttpSocket::abandon()
{
    endTransferChecks();
    if (!curl_)
        return;
    CurlTransfer *curl = curl_;
    curl_.clear();
    curl->disconnect(this);
    // The connection closes here and now; the object goes from the event loop,
    // as it may be the one whose signal is being heard.
    curl->stop();
    curl->deleteLater();
}

void HttpSocket::endByBounds(QNetworkReply::NetworkError code)
{
    abandon();
    endedByBounds_ = true;
    emit error(static_cast<int>(code));
}

void HttpSocket::fail(int code)
{
    abandon();
    emit error(code);
}

void HttpSocket::checkRate()
{
    if (!curl_)
        return;
    TickClock &clock = TickClock::current();
    const qint32 now = clock.ticks();
    const qint64 elapsed = TickClock::ticksBetween(started_, now);
    if (received_ * kTicksPerSecond < minimumRate_ * elapsed) {
        endByBounds(QNetworkReply::TimeoutError);
        return;
    }
    clock.callAt(TickClock::ticksAfter(now, kTicksPerSecond), transfer_,
                 whileCurrent([this] { checkRate(); }));
}

bool HttpSocket::deliverBody()
{
    CurlTransfer *curl = curl_;
    const QByteArray data = curl->takeBody();
    if (data.isEmpty())
        return true;
    received_ += data.size();
    if (bodyKept_)
        body_.append(data);
    // Whoever hears the progress may delete this socket, or close it.
    const QPointer<HttpSocket> alive(this);
    emit receiveProgress(received_, curl->contentLength(), data);
    return alive && curl_ == curl;
}

void HttpSocket::advance()
{
    if (!curl_)
        return;
    if (!deliverBody())
        return;
    switch (curl_->outcome()) {
    case CurlTransfer::Outcome::Running:
        return;
    case CurlTransfer::Outcome::Complete:
        finishPage();
        return;
    case CurlTransfer::Outcome::BodyTooLarge:
        truncated_ = true;
        finishPage();
        return;
    case CurlTransfer::Outcome::Redirect:
        follow(curl_->redirectTarget());
        return;
    case CurlTransfer::Outcome::HeadTooLarge:
        endByBounds(QNetworkReply::ProtocolFailure);
        return;
    case CurlTransfer::Outcome::Failed:
        fail(curl_->failure());
        return;
    }
}

void HttpSocket::follow(const QUrl &target)
{
    // Redirects as before: only to web addresses, never from https down to http.
    const QString from = url_.scheme().toLower();
    const QString to = target.scheme().toLower();
    if (!isWebAddress(target)) {
        fail(QNetworkReply::ProtocolUnknownError);
        return;
    }
    if (from == QLatin1String("https") && to == QLatin1String("http")) {
        fail(QNetworkReply::InsecureRedirectError);
        return;
    }
    if (++redirects_ > kMaximumRedirects) {
        fail(QNetworkReply::TooManyRedirectsError);
        return;
    }
    CurlTransfer *old = curl_;
    curl_.clear();
    old->disconnect(this);
    old->stop();
    old->deleteLater();
    start(target);
}

void HttpSocket::finishPage()
{
    const QUrl url = url_;
    const int status = curl_->status();
    const Headers headers = curl_->headers();
    abandon();
    emit pageReceived(url, status, headers, body_);
}

bool HttpSocket::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
