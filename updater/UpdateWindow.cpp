// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateWindow.h"

#include "AnchorLayout.h"
#include "Ed25519Verifier.h"
#include "FileLauncher.h"
#include "InstallerFile.h"
#include "MessageBox.h"
#include "QuitRequest.h"
#include "ReadableColour.h"
#include "ReleaseNotesView.h"
#include "UpdateSigningKey.h"
#include "UpdaterEngine.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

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

UpdateWindow *UpdateWindow::instance()
{
    // Hidden until Init; placed where the system puts new windows.
    return Shared::instance([] { return new UpdateWindow; }, Shared::Hidden);
}

UpdateWindow::UpdateWindow()
{
    Layout();
    CreateControls();
    // The content area at its design size (show() alone would fit the window to the screen).
    layout()->activate();
    resize(sizeHint());
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::Layout()
{
    setWindowTitle(kUpdateWindowTitle.text());
    // Close and minimise boxes, no zoom box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto *content = new QWidget(this);
    content->setMinimumSize(64, 64);
    content->setMaximumSize(32000, 32000);
    setCentralWidget(content);
}

void UpdateWindow::CreateControls()
{
    QWidget *content = centralWidget();
    auto *layout = new AnchorLayout(kDesignSize, content);
    const Qt::Edges fixed = Qt::LeftEdge | Qt::TopEdge;
    const Qt::Edges rightBottom = Qt::RightEdge | Qt::BottomEdge;

    StaticText1 = new QLabel(kNewUpdateFound.text(), content);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticText1->setTextFormat(Qt::PlainText);
    layout->addWidget(StaticText1, {20, 14, 560, 20}, fixed);

    web = new ReleaseNotesView(content);
    web->setObjectName(QStringLiteral("web"));
    layout->addWidget(web, {20, 46, 560, 302}, fixed);

    InstallButton = new QPushButton(kInstall.text(), content);
    InstallButton->setObjectName(QStringLiteral("InstallButton"));
    InstallButton->setDefault(true);
    layout->addWidget(InstallButton, {476, 360, 104, 20}, rightBottom);

    CancelButton = new QPushButton(kCancel.text(), content);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    layout->addWidget(CancelButton, {360, 360, 104, 20}, rightBottom);

    sock = new HttpSocket(this);
    sock->setObjectName(QStringLiteral("sock"));
    // The installer goes to its file piece by piece, never whole into memory.
    sock->setBodyKept(false);
    // An installer may be large and the link slow: no deadline for the whole,
    // but a trickle below the lowest rate is given up.
    sock->setDeadline(0);
    sock->setMinimumAverageRate(kMinimumDownloadRate, kDownloadGraceTicks);

    bar = new QProgressBar(content);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setVisible(false);
    layout->addWidget(bar, {20, 360, 186, 20}, fixed);

    // Black as designed where it reads; the palette's text on a dark window.
    ReadableColour::apply(StaticText1, Qt::black, QPalette::WindowText);
    web->setAccessibleName(tr("Release notes"));
    bar->setAccessibleName(tr("Download progress"));
    // Install reads "Downloading..." later: both captions must fit.
    InstallButton->setText(kDownloadingDots.text());
    layout->growToFitTexts();
    InstallButton->setText(kInstall.text());
    layout->growToFitTexts();

    setTabOrder(web, InstallButton);
    setTabOrder(InstallButton, CancelButton);

    connect(InstallButton, &QPushButton::clicked, this, &UpdateWindow::InstallButton_Action);
    connect(CancelButton, &QPushButton::clicked, this, &UpdateWindow::CancelButton_Action);
    connect(sock, &HttpSocket::error, this, &UpdateWindow::sock_Error);
    connect(sock, &HttpSocket::pageReceived, this, &UpdateWindow::sock_PageReceived);
    connect(sock, &HttpSocket::receiveProgress, this, &UpdateWindow::sock_ReceiveProgress);
    // However the program ends (Quit, its main window closed, a termination
    // signal), the event loop returns without closing this window: the
    // download and its working file end here then.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &UpdateWindow::endDownload);

    // Outside dialogs Qt has no default or cancel button of its own: Return
    // and Enter press Install, Escape presses Cancel.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, InstallButton, &QPushButton::animateClick);
    }
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, CancelButton, &QPushButton::animateClick);
}

void UpdateWindow::Init(const QString &version, const QString &releaseNotesURL,
                        const QString &downloadURL, qint32 downloadLength, const QString &checkSum,
                        const QString &signature, const QString &releaseNotesDigest)
{
    setWindowTitle(kUpdateWindowTitle.text());
    DownloadURL = downloadURL;
    DownloadLength = downloadLength;
    DownloadCheckSum = checkSum;
    DownloadSignature = signature;
    // The socket never holds more than the expected length and one byte
    // more, the byte that shows the download was too long.
    sock->setMaximumBodySize(qMax<qint32>(0, DownloadLength));
    StaticText1->setText(kNewUpdateFound.text(version));
    web->LoadURL(releaseNotesURL, releaseNotesDigest);
    Shared::show(this);
}

void UpdateWindow::InstallButton_Action()
{
    InstallButton->setEnabled(false);
    InstallButton->setText(kDownloadingDots.text());
    bar->setVisible(true);
    const QUrl url(DownloadURL);
    if (!HttpSocket::isWebAddress(url)) {
        // Only HTTP is spoken: any other address fails as an unknown protocol.
        SockError(QNetworkReply::ProtocolUnknownError);
        return;
    }
    UpdaterEngine::SetSocketProxy(*sock);
    installer_ = std::make_unique<InstallerFile>(temporaryFolder());
    StartSignatureCheck();
    sock->get(url);
}

void UpdateWindow::CancelButton_Action()
{
    sock->close();
    close();
}

void UpdateWindow::sock_Error(int code)
{
    SockError(code);
}

void UpdateWindow::sock_PageReceived(const QUrl &, int, const HttpSocket::Headers &,
                                     const QByteArray &)
{
    // The body went to the installer file as it arrived.
    SockPageReceived();
}

void UpdateWindow::sock_ReceiveProgress(qint64 received, qint64 total, const QByteArray &newData)
{
    if (closed_)
        return;
    if (installer_)
        installer_->append(newData);
    if (total <= 0) {
        bar->setRange(0, 0); // size unknown: a busy bar
        return;
    }
    bar->setRange(0, 100);
    const double percent = static_cast<double>(received) * 100.0 / static_cast<double>(total);
    bar->setValue(static_cast<int>(qBound(0.0, percent, 100.0)));
}

void UpdateWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && StaticText1)
        ReadableColour::apply(StaticText1, Qt::black, QPalette::WindowText);
}

void UpdateWindow::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The download ends with the window: nothing is checked, written or
    // started after it was closed.
    closed_ = true;
    endDownload();
    web->stop();
    Shared::closed(this, event);
}

void UpdateWindow::endDownload()
{
    sock->close();
    installer_.reset();
}

QString UpdateWindow::FindTempFile() const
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

void UpdateWindow::SockError(int code)
{
    installer_.reset(); // nothing of a failed transfer stays on disc
    if (closed_)
        return;
    UpdaterEngine::setLastUpdateVersion(QString());
    MessageBox::current().show(kNetworkError.text(QString::number(code)));
}

void UpdateWindow::SockPageReceived()
{
    // Whatever happens next, the working file is placed or removed here.
    const std::unique_ptr<InstallerFile> installer = std::move(installer_);
    if (closed_ || !installer)
        return;
    if (installer->size() != DownloadLength) {
        MessageBox::current().show(kFailedToDownloadFile.text());
        return;
    }
    if (DownloadCheckSum.isEmpty() ||
        installer->md5Hex().compare(DownloadCheckSum, Qt::CaseInsensitive) != 0) {
        MessageBox::current().show(kFailedToDownloadFile2.text());
        return;
    }
    if (!SignatureHolds(*installer)) {
        // Like a failed download: the same version is offered again.
        UpdaterEngine::setLastUpdateVersion(QString());
        MessageBox::current().show(kFailedToVerifySignature.text());
        return;
    }
    // Only now, checked, does the file get a name that an installer has.
    const QString path = installer->place([this] { return FindTempFile(); });
    if (path.isEmpty()) {
        UpdaterEngine::setLastUpdateVersion(QString());
        MessageBox::current().show(kFailedToWriteUpdater.text());
        return;
    }
    // The program quits only once the handler has said that it opened the installer.
    FileLauncher::current().open(path, this, [](int code) {
        if (code != 0) {
            MessageBox::current().show(kFailedToLaunchUpdater.text(QString::number(code)));
            return;
        }
        QuitRequest::current().quit(0);
    });
}

void UpdateWindow::StartSignatureCheck()
{
    signatureCheck_.reset();
    const UpdateSigningKey &key = UpdateSigningKey::current();
    if (!key.isRequired())
        return;
    checkedSignature_ = DownloadSignature;
    // A signature that is missing, not base64 or not 64 bytes long gives a
    // check that refuses whatever comes.
    const auto signature = QByteArray::fromBase64Encoding(DownloadSignature.toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    signatureCheck_ =
        std::make_shared<Ed25519Verifier>(key.publicKey(), signature ? *signature : QByteArray());
    installer_->setSideDigest(
        [check = signatureCheck_](const QByteArray &piece) { check->update(piece); });
}

bool UpdateWindow::SignatureHolds(InstallerFile &installer)
{
    const std::shared_ptr<Ed25519Verifier> check = std::move(signatureCheck_);
    if (!check)
        return !UpdateSigningKey::current().isRequired();
    // A second offer during the download brought another signature: the
    // bytes were hashed for the first one, so the new one cannot be checked.
    if (checkedSignature_ != DownloadSignature)
        return false;
    installer.waitForDigest();
    return check->verify();
}
