// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "InstallerDownload.h"

#include "Ed25519Verifier.h"
#include "InstallerFile.h"
#include "ProxyDiscovery.h"
#include "UpdateSigningKey.h"
#include "updater/network/HttpSocket.h"
#include "updater/system/FileLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

namespace {

// The system's temporary folder; empty text when there is none. Qt answers an
// empty path when TMPDIR names no folder, which would mean the current folder.
QString temporaryFolder()
{
    const QString temporary = QDir::tempPath();
    const QFileInfo info(temporary);
    if (temporary.isEmpty() || !info.isAbsolute() || !info.isDir())
        return {};
    return temporary;
}

} // namespace

InstallerDownload::InstallerDownload(UpdateOffer offer, HttpSocket &socket, QObject *parent,
                                     Mode mode)
    : QObject(parent), offer_(std::move(offer)), mode_(mode), socket_(&socket)
{}

InstallerDownload::~InstallerDownload()
{
    end();
}

void InstallerDownload::start()
{
    if (started_ || ended_)
        return;
    started_ = true;
    const QUrl url(offer_.url);
    if (!HttpSocket::isWebAddress(url)) {
        // Only HTTP is spoken: any other address fails as an unknown protocol.
        fail(Failure::Network, QNetworkReply::ProtocolUnknownError);
        return;
    }
    HttpSocket &socket = *socket_;
    // The installer goes to its file piece by piece, never whole into memory.
    socket.setBodyKept(false);
    // An installer may be large and the link slow: no deadline for the whole,
    // but a trickle below the lowest rate is given up.
    socket.setDeadline(0);
    socket.setMinimumAverageRate(kMinimumDownloadRate, kDownloadGraceTicks);
    // The socket never holds more than the expected length and one byte
    // more, the byte that shows the download was too long.
    socket.setMaximumBodySize(qMax<qint32>(0, offer_.length));
    connect(&socket, &HttpSocket::error, this, &InstallerDownload::socketError);
    connect(&socket, &HttpSocket::receiveProgress, this, &InstallerDownload::socketProgress);
    connect(&socket, &HttpSocket::pageReceived, this, &InstallerDownload::socketPageReceived);
    UpdaterEngine::SetSocketProxy(socket);
    installer_ = std::make_unique<InstallerFile>(temporaryFolder());
    StartSignatureCheck();
    socket.get(url);
}

void InstallerDownload::end()
{
    ended_ = true;
    if (socket_) {
        socket_->disconnect(this);
        if (started_)
            socket_->close();
    }
    installer_.reset();
    signatureCheck_.reset();
}

void InstallerDownload::socketError(int code)
{
    if (ended_)
        return;
    fail(Failure::Network, code);
}

void InstallerDownload::socketProgress(qint64 received, qint64 total, const QByteArray &newData)
{
    if (ended_)
        return;
    if (installer_)
        installer_->append(newData);
    emit progress(received, total);
}

void InstallerDownload::socketPageReceived()
{
    // Whatever happens next, the working file is placed or removed here.
    const std::unique_ptr<InstallerFile> installer = std::move(installer_);
    if (ended_ || !installer)
        return;
    if (installer->size() != offer_.length) {
        fail(Failure::Length);
        return;
    }
    if (offer_.checksum.isEmpty() ||
        installer->md5Hex().compare(offer_.checksum, Qt::CaseInsensitive) != 0) {
        fail(Failure::Checksum);
        return;
    }
    if (!SignatureHolds(*installer)) {
        fail(Failure::Signature);
        return;
    }
    // Only now, checked, does the file get a name that an installer has.
    const QString path = installer->place([] { return FindTempFile(); });
    if (path.isEmpty()) {
        fail(Failure::Write);
        return;
    }
    ended_ = true;
    emit written(path);
    if (mode_ == Mode::WriteOnly)
        return;
    // Opened is told only once the handler has said that it opened the installer.
    FileLauncher::current().open(path, this, [this](int code) {
        if (code != 0) {
            fail(Failure::Launch, code);
            return;
        }
        emit opened();
    });
}

bool InstallerDownload::offersAgainAfter(Failure failure)
{
    // A failed transfer, a signature that does not hold or a file that could
    // not be written may go another time; a wrong length or checksum, or an
    // installer that would not open, stay recorded as offered.
    return failure == Failure::Network || failure == Failure::Signature ||
           failure == Failure::Write;
}

void InstallerDownload::fail(Failure failure, int code)
{
    end(); // nothing of a failed download stays on disc
    emit failed(failure, code);
}

QString InstallerDownload::FindTempFile()
{
    const QString temporary = temporaryFolder();
    if (temporary.isEmpty())
        return {};
    const QDir folder(temporary);
    QString candidate = folder.filePath(QStringLiteral("install.exe"));
    for (qint64 counter = 1;; ++counter) {
        const QFileInfo info(candidate);
        // A link counts as taken even when it points nowhere.
        if (!info.exists() && !info.isSymLink())
            return candidate;
        candidate = folder.filePath(QStringLiteral("install%1.exe").arg(counter));
    }
}

void InstallerDownload::StartSignatureCheck()
{
    signatureCheck_.reset();
    const UpdateSigningKey &key = UpdateSigningKey::current();
    if (!key.isRequired())
        return;
    // A signature that is missing, not base64 or not 64 bytes long gives a
    // check that refuses whatever comes.
    const auto signature = QByteArray::fromBase64Encoding(offer_.signature.toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    signatureCheck_ =
        std::make_shared<Ed25519Verifier>(key.publicKey(), signature ? *signature : QByteArray());
    installer_->setSideDigest(
        [check = signatureCheck_](const QByteArray &piece) { check->update(piece); });
}

bool InstallerDownload::SignatureHolds(InstallerFile &installer)
{
    const std::shared_ptr<Ed25519Verifier> check = std::move(signatureCheck_);
    if (!check)
        return !UpdateSigningKey::current().isRequired();
    installer.waitForDigest();
    return check->verify();
}
