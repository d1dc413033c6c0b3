// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/desktop/LocalizedText.h"
#include "platform/widgets/SharedWindow.h"
#include "updater/InstallerDownload.h"
#include "updater/network/HttpSocket.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class ReleaseNotesView;

// Offers a newer version with its release notes and forwards Install to the
// download of that offer (InstallerDownload), whose progress and failures it
// shows; once the download has opened the installer it quits the program so
// that the installer can run alone.
class UpdateWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The open window, or a new hidden one when none is open.
    static UpdateWindow *instance();
    // The instance if there is one, without building it.
    static UpdateWindow *existing() { return Shared::existing(); }
    ~UpdateWindow() override;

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
    // The socket's events, handed to the download (which hears them from
    // the socket itself once it runs); nothing once the window is closed.
    void sock_Error(int code);
    void sock_PageReceived(const QUrl &url, int status, const HttpSocket::Headers &headers,
                           const QByteArray &content);
    void sock_ReceiveProgress(qint64 received, qint64 total, const QByteArray &newData);
    // Shows one offered version and brings the window to the front. Unless a
    // download is under way, Install will download this offer; one under way
    // keeps its own. `signature` is the enclosure's sparkle:edSignature; it
    // counts only when the program has a signing key (UpdateSigningKey), and
    // then it must hold. `releaseNotesDigest` is the notes page's SHA-256 as
    // the feed gives it; with a signing key, the page is shown only when its
    // bytes match it.
    void Init(const QString &version, const QString &releaseNotesURL, const QString &downloadURL,
              qint32 downloadLength, const QString &checkSum, const QString &signature = QString(),
              const QString &releaseNotesDigest = QString());
    void Init(const UpdateOffer &offer);

    // The offer Install downloads, or the download under way has.
    const UpdateOffer &downloadOffer() const { return download_->offer(); }
    QString downloadURL() const { return downloadOffer().url; }
    qint32 downloadLength() const { return downloadOffer().length; }
    QString downloadCheckSum() const { return downloadOffer().checksum; }
    QString downloadSignature() const { return downloadOffer().signature; }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    UpdateWindow();
    void Layout();
    void CreateControls();
    void SockError(int code);
    void SockPageReceived();
    // Install downloads `offer` from now on, unless a download is under way.
    void takeOffer(const UpdateOffer &offer);
    // The download's reports, shown.
    void showProgress(qint64 received, qint64 total);
    void showFailure(InstallerDownload::Failure failure, int code);
    // Stops a download under way and removes its working file.
    void endDownload();

    // Always one: the offer Install will download (empty until Init), or the
    // download under way or ended.
    std::unique_ptr<InstallerDownload> download_;
    bool closed_ = false;

    using Shared = SharedWindow<UpdateWindow>;
};
