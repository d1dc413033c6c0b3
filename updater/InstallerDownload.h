// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/protocol/UpdateOffer.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Ed25519Verifier;
class HttpSocket;
class InstallerFile;

// The download of one offer's installer, from start to end: the offer is
// fixed when it is made, so a later offer cannot change a download under way.
// It fetches the installer on a socket it is lent, writes it to a working file
// in the temporary folder as it arrives, checks its length, its MD5 and (with
// a signing key built in) its Ed25519 signature, gives it the first free
// install*.exe name and opens it. It reports progress, a failure, the written
// file, and that the file was opened.
class InstallerDownload : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        Network,   // the transfer failed; `code` is the socket's error
        Length,    // more or fewer bytes than the offer says
        Checksum,  // no MD5 given, or another one
        Signature, // with a signing key: no signature given, or one that does not hold
        Write,     // the file could not be written or named
        Launch,    // the system would not open it; `code` is its error
    };

    // The lowest average rate of an installer download, after a grace time
    // for the connection and the response's head: an installer of 50 MB then
    // still arrives in a little over six hours.
    static constexpr qint64 kMinimumDownloadRate = 2 * 1024;
    static constexpr qint32 kDownloadGraceTicks = 30 * 60;

    // What comes after the installer was written: the timer's download opens
    // it; the update helper's only names it, and leaves that to the timer.
    // Whoever shows a failure empties the stored version where
    // offersAgainAfter() says so.
    enum class Mode { Install, WriteOnly };

    InstallerDownload(UpdateOffer offer, HttpSocket &socket, QObject *parent = nullptr,
                      Mode mode = Mode::Install);
    ~InstallerDownload() override;

    const UpdateOffer &offer() const { return offer_; }
    bool isStarted() const { return started_; }

    // Starts the transfer through the system's proxy; once only.
    void start();
    // Stops the transfer and removes the working file; nothing more is reported.
    void end();

    // The socket's events; start() connects them.
    void socketError(int code);
    void socketProgress(qint64 received, qint64 total, const QByteArray &newData);
    void socketPageReceived();

    // Whether after `failure` the same version is to be offered again at the
    // next check (the stored version last offered is then emptied).
    static bool offersAgainAfter(Failure failure);

signals:
    void progress(qint64 received, qint64 total);
    void failed(InstallerDownload::Failure failure, int code);
    // The installer, checked, under its name; opening it comes next.
    void written(const QString &path);
    // The system opened the installer.
    void opened();

private:
    // A free name in the temporary folder; empty text when there is no such folder.
    static QString FindTempFile();
    // With a signing key: has the installer's bytes go to a signature check too.
    void StartSignatureCheck();
    // Whether the signature holds over every byte written; true without a key.
    bool SignatureHolds(InstallerFile &installer);
    void fail(Failure failure, int code = 0);

    const UpdateOffer offer_;
    const Mode mode_;
    QPointer<HttpSocket> socket_;
    bool started_ = false;
    bool ended_ = false;
    // The installer as it arrives; none before start and after the end.
    std::unique_ptr<InstallerFile> installer_;
    std::shared_ptr<Ed25519Verifier> signatureCheck_;
};
