// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "HttpSocket.h"
#include "LocalizedText.h"
#include "SharedWindow.h"

#include <QMainWindow>

#include <memory>

class Ed25519Verifier;
class InstallerFile;
class QLabel;
class QProgressBar;
class QPushButton;
class ReleaseNotesView;

// Offers a newer version with its release notes; Install downloads the
// installer, checks its length and MD5 (and, with a signing key built in, its
// Ed25519 signature), writes it to the temporary folder, opens it and quits
// the program so that the installer can run alone.
class UpdateWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The open window, or a new hidden one when none is open.
    static UpdateWindow *instance();
    // The instance if there is one, without building it.
    static UpdateWindow *existing() { return Shared::existing(); }
    ~UpdateWindow() override;

    // The lowest average rate of an installer download, after a grace time
    // for the connection and the response's head: an installer of 50 MB then
    // still arrives in a little over six hours.
    static constexpr qint64 kMinimumDownloadRate = 2 * 1024;
    static constexpr qint32 kDownloadGraceTicks = 30 * 60;

    // The size of the content area the control positions refer to.
    static constexpr QSize kDesignSize{600, 400};

    static constexpr LocalizedText kUpdateWindowTitle =
        TAVIMO_LOCALIZED_TEXT("UpdateWindow", "Update found", "kUpdateWindowTitle");
    static constexpr LocalizedText kNewUpdateFound =
        TAVIMO_LOCALIZED_TEXT("UpdateWindow", "An Update was found: %", "kNewUpdateFound");
    static constexpr LocalizedText kInstall =
        TAVIMO_LOCALIZED_TEXT("UpdateWindow", "Install", "kInstall");
    static constexpr LocalizedText kCancel =
        TAVIMO_LOCALIZED_TEXT("UpdateWindow", "Cancel", "kCancel");
    static constexpr LocalizedText kDownloadingDots =
        TAVIMO_LOCALIZED_TEXT("UpdateWindow", "Downloading...", "kDownloadingDots");
    static constexpr LocalizedText kNetworkError = TAVIMO_LOCALIZED_TEXT(
        "UpdateWindow", "Download failed with a network error: %", "kNetworkError");
    static constexpr LocalizedText kFailedToDownloadFile = TAVIMO_LOCALIZED_TEXT(
        "UpdateWindow", "Failed to download file. We got less bytes than we should.",
        "kFailedToDownloadFile");
    static constexpr LocalizedText kFailedToDownloadFile2 = TAVIMO_LOCALIZED_TEXT(
        "UpdateWindow", "Failed to download file. The file does not match the checksum.",
        "kFailedToDownloadFile2");
    static constexpr LocalizedText kFailedToVerifySignature = TAVIMO_LOCALIZED_TEXT(
        "UpdateWindow",
        "Failed to download file. The file's signature is missing or does not match.",
        "kFailedToVerifySignature");
    static constexpr LocalizedText kFailedToWriteUpdater = TAVIMO_LOCALIZED_TEXT(
        "UpdateWindow", "Failed to write the updater to disc. No update was installed. ",
        "kFailedToWriteUpdater");
    static constexpr LocalizedText kFailedToLaunchUpdater = TAVIMO_LOCALIZED_TEXT(
        "UpdateWindow", "Failed to launch the updater. Error %", "kFailedToLaunchUpdater");

    QLabel *StaticText1 = nullptr;
    ReleaseNotesView *web = nullptr;
    QPushButton *InstallButton = nullptr;
    QPushButton *CancelButton = nullptr;
    HttpSocket *sock = nullptr;
    QProgressBar *bar = nullptr;

    void InstallButton_Action();
    void CancelButton_Action();
    void sock_Error(int code);
    void sock_PageReceived(const QUrl &url, int status, const HttpSocket::Headers &headers,
                           const QByteArray &content);
    void sock_ReceiveProgress(qint64 received, qint64 total, const QByteArray &newData);
    // Fills the window for one offered version and brings it to the front.
    // `signature` is the enclosure's sparkle:edSignature; it counts only when
    // the program has a signing key (UpdateSigningKey), and then it must hold.
    // `releaseNotesDigest` is the notes page's SHA-256 as the feed gives it;
    // with a signing key, the page is shown only when its bytes match it.
    void Init(const QString &version, const QString &releaseNotesURL, const QString &downloadURL,
              qint32 downloadLength, const QString &checkSum, const QString &signature = QString(),
              const QString &releaseNotesDigest = QString());

    // What the last Init gave, for those who look at the window from outside.
    QString downloadURL() const { return DownloadURL; }
    qint32 downloadLength() const { return DownloadLength; }
    QString downloadCheckSum() const { return DownloadCheckSum; }
    QString downloadSignature() const { return DownloadSignature; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    UpdateWindow();
    void Layout();
    void CreateControls();
    // A free name in the temporary folder; empty text when there is no such folder.
    QString FindTempFile() const;
    void SockError(int code);
    void SockPageReceived();
    // With a signing key: has the installer's bytes go to a signature check too.
    void StartSignatureCheck();
    // Whether the signature holds over every byte written; true without a key.
    bool SignatureHolds(InstallerFile &installer);
    // Stops a download under way and removes its working file.
    void endDownload();

    QString DownloadURL;
    qint32 DownloadLength = 0;
    QString DownloadCheckSum;
    QString DownloadSignature;
    bool closed_ = false;
    // The installer as it arrives; none before Install and after the end.
    std::unique_ptr<InstallerFile> installer_;
    // The signature check of the running download, and the signature it checks.
    std::shared_ptr<Ed25519Verifier> signatureCheck_;
    QString checkedSignature_;

    using Shared = SharedWindow<UpdateWindow>;
};
