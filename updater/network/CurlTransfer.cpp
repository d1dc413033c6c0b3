// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "CurlTransfer.h"

#include "TransferSocket.h"

#include <QNetworkReply>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <mutex>

namespace {

void initialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Room set aside for the body that arrives in one turn of the loop: curl reads
// up to 100 of its 16 KiB buffers in a turn, and a piece grown by doubling
// would be copied over and over.
constexpr qint64 kPieceReserve = 2 * 1024 * 1024;

bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

void CurlTransfer::initialise()
{
    initialiseCurlOnce();
}

CurlTransfer::CurlTransfer(const Options &options, QObject *parent)
    : QObject(parent), options_(options), urlText_(options.url.toEncoded()),
      head_(options.maximumHeaderCount, options.maximumHeaderBytes)
{
    initialiseCurlOnce();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });

    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlTransfer::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlTransfer::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);

    curl_easy_setopt(easy_, CURLOPT_URL, urlText_.constData());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Mozilla/5.0");
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // The proxy was chosen by the program, for this address: curl must read
    // no proxy and no exceptions of its own from the environment. An empty
    // proxy is a direct connection.
    curl_easy_setopt(easy_, CURLOPT_PROXY, options_.proxy.constData());
    curl_easy_setopt(easy_, CURLOPT_NOPROXY, "");
    if (!options_.proxy.isEmpty() && !options_.proxyUser.isEmpty()) {
        curl_easy_setopt(easy_, CURLOPT_PROXYUSERNAME, options_.proxyUser.constData());
        curl_easy_setopt(easy_, CURLOPT_PROXYPASSWORD, options_.proxyPassword.constData());
        curl_easy_setopt(easy_, CURLOPT_PROXYAUTH, long(CURLAUTH_BASIC));
    }
    // The head of a tunnelling proxy's answer is not the server's.
    curl_easy_setopt(easy_, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    // The connection ends with its transfer, whatever ended it: none is kept
    // for a next transfer (each has its own), and the program opens and
    // closes the sockets itself.
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::onOpenSocket);
    curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &CurlTransfer::onCloseSocket);
    curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME,
                     long(std::max(1, options_.stallTimeoutMs / 1000)));
    // Starts the transfer from the event loop (curl asks for a timer at once).
    curl_multi_add_handle(multi_, easy_);
}

CurlTransfer::~CurlTransfer()
{
    stop();
}

void CurlTransfer::stop()
{
    if (!multi_)
        return;
    // Closes the connection now: curl tells onSocket to forget each socket.
    curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_multi_cleanup(multi_);
    easy_ = nullptr;
    multi_ = nullptr;
    timer_.stop();
    for (const auto &pair : std::as_const(notifiers_)) {
        pair.first->setEnabled(false);
        pair.second->setEnabled(false);
        pair.first->deleteLater();
        pair.second->deleteLater();
    }
    notifiers_.clear();
    // With no connection kept for reuse, curl has closed every socket it
    // opened: none stays open to the server once the transfer is over.
    Q_ASSERT(sockets_.isEmpty());
    if (outcome_ == Outcome::Running) {
        outcome_ = Outcome::Failed;
        failure_ = QNetworkReply::OperationCanceledError;
    }
}

QByteArray CurlTransfer::takeBody()
{
    QByteArray body;
    body.swap(pending_);
    return body;
}

int CurlTransfer::onSocket(CURL *, curl_socket_t socket, int what, void *self, void *)
{
    static_cast<CurlTransfer *>(self)->watch(socket, what);
    return 0;
}

int CurlTransfer::onTimer(CURLM *, long timeoutMs, void *self)
{
    auto *transfer = static_cast<CurlTransfer *>(self);
    if (timeoutMs < 0)
        transfer->timer_.stop();
    else
        transfer->timer_.start(std::min<long>(timeoutMs, 24L * 60 * 60 * 1000));
    return 0;
}

curl_socket_t CurlTransfer::onOpenSocket(void *self, curlsocktype, curl_sockaddr *address)
{
    const curl_socket_t socket =
        TransferSocket::open(address->family, address->socktype, address->protocol);
    if (socket != CURL_SOCKET_BAD)
        static_cast<CurlTransfer *>(self)->sockets_.insert(socket);
    return socket;
}

int CurlTransfer::onCloseSocket(void *self, curl_socket_t socket)
{
    static_cast<CurlTransfer *>(self)->sockets_.remove(socket);
    TransferSocket::close(socket);
    return 0;
}

void CurlTransfer::watch(curl_socket_t socket, int what)
{
    auto found = notifiers_.find(socket);
    if (what == CURL_POLL_REMOVE) {
        if (found != notifiers_.end()) {
            // Possibly inside its own signal: disabled now, deleted later.
            found->first->setEnabled(false);
            found->second->setEnabled(false);
            found->first->deleteLater();
            found->second->deleteLater();
            notifiers_.erase(found);
        }
        return;
    }
    if (found == notifiers_.end()) {
        auto *reader = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        auto *writer = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        connect(reader, &QSocketNotifier::activated, this,
                [this, socket] { act(socket, CURL_CSELECT_IN); });
        connect(writer, &QSocketNotifier::activated, this,
                [this, socket] { act(socket, CURL_CSELECT_OUT); });
        found = notifiers_.insert(socket, {reader, writer});
    }
    found->first->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    found->second->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void CurlTransfer::act(curl_socket_t socket, int events)
{
    if (!multi_)
        return;
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    collectResult();
    if (news_) {
        news_ = false;
        // Last: a listener may delete this transfer.
        emit changed();
    }
}

void CurlTransfer::collectResult()
{
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        news_ = true;
        const CURLcode code = message->data.result;
        if (outcome_ != Outcome::Running)
            continue; // ended by a bound of ours, or a redirect
        if (code == CURLE_OK) {
            outcome_ = Outcome::Complete;
        } else if (!head_.isComplete() && (code == CURLE_OUT_OF_MEMORY
#if LIBCURL_VERSION_NUM >= 0x080600
                                           || code == CURLE_TOO_LARGE
#endif
                                           )) {
            // curl's own bound on one line of the head.
            outcome_ = Outcome::HeadTooLarge;
        } else {
            outcome_ = Outcome::Failed;
            failure_ = failureFor(code);
        }
    }
}

size_t CurlTransfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    const size_t bytes = size * count;
    return static_cast<CurlTransfer *>(self)->headerLine(
        QByteArray::fromRawData(data, qsizetype(bytes)));
}

size_t CurlTransfer::headerLine(const QByteArray &line)
{
    switch (head_.take(line)) {
    case ResponseHead::Step::More:
        return size_t(line.size());
    case ResponseHead::Step::Complete:
        news_ = true;
        if (isFollowedRedirect(head_.status())) {
            const QByteArray location = head_.value("location");
            if (!location.isEmpty()) {
                // Nothing of a redirect's body is read.
                redirectTarget_ = options_.url.resolved(QUrl::fromEncoded(location));
                outcome_ = Outcome::Redirect;
                return 0;
            }
        }
        return size_t(line.size());
    case ResponseHead::Step::TooLarge:
        outcome_ = Outcome::HeadTooLarge;
        return 0;
    case ResponseHead::Step::Malformed:
        outcome_ = Outcome::Failed;
        failure_ = QNetworkReply::ProtocolFailure;
        return 0;
    }
    return 0;
}

size_t CurlTransfer::onBody(char *data, size_t size, size_t count, void *self)
{
    return static_cast<CurlTransfer *>(self)->bodyPiece(data, size * count);
}

size_t CurlTransfer::bodyPiece(const char *data, size_t size)
{
    const qint64 room = std::max<qint64>(0, options_.maximumBodySize + 1 - received_);
    const qint64 taken = std::min<qint64>(room, qint64(size));
    if (pending_.isEmpty())
        pending_.reserve(qsizetype(std::min<qint64>(room, kPieceReserve)));
    pending_.append(data, qsizetype(taken));
    received_ += taken;
    news_ = true;
    if (received_ > options_.maximumBodySize) {
        // Cut off: never more than the bound and the one byte that shows it was passed.
        outcome_ = Outcome::BodyTooLarge;
        return 0;
    }
    return size;
}

int CurlTransfer::failureFor(CURLcode code) const
{
    long connectCode = 0;
    curl_easy_getinfo(easy_, CURLINFO_HTTP_CONNECTCODE, &connectCode);
    const bool proxied = !options_.proxy.isEmpty();
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QNetworkReply::ProxyNotFoundError;
    case CURLE_COULDNT_RESOLVE_HOST:
        return QNetworkReply::HostNotFoundError;
    case CURLE_COULDNT_CONNECT:
        return proxied ? QNetworkReply::ProxyConnectionRefusedError
                       : QNetworkReply::ConnectionRefusedError;
    case CURLE_OPERATION_TIMEDOUT:
        return QNetworkReply::TimeoutError;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QNetworkReply::ProtocolUnknownError;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return QNetworkReply::SslHandshakeFailedError;
    case CURLE_PROXY:
        return connectCode == 407 ? QNetworkReply::ProxyAuthenticationRequiredError
                                  : QNetworkReply::ProxyConnectionClosedError;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        if (connectCode == 407)
            return QNetworkReply::ProxyAuthenticationRequiredError;
        return QNetworkReply::RemoteHostClosedError;
    case CURLE_WEIRD_SERVER_REPLY:
        return QNetworkReply::ProtocolFailure;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}
