// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "UpdateWindow.h"

#include "ReleaseNotesView.h"
#include "UpdaterEngine.h"
#include "platform/widgets/AnchorLayout.h"
#include "platform/widgets/ReadableColour.h"
#include "updater/system/MessageBox.h"
#include "updater/system/QuitRequest.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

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

    // Lent to the download of each offer, which sets it up for an installer.
    sock = new HttpSocket(this);
    sock->setObjectName(QStringLiteral("sock"));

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
    // Nothing to download until Init.
    takeOffer(UpdateOffer{});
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
    Init(UpdateOffer{version, releaseNotesURL, releaseNotesDigest, downloadURL, downloadLength,
                     checkSum, signature});
}

void UpdateWindow::Init(const UpdateOffer &offer)
{
    setWindowTitle(kUpdateWindowTitle.text());
    takeOffer(offer);
    StaticText1->setText(kNewUpdateFound.text(offer.version));
    web->LoadURL(offer.notes, offer.notesDigest);
    Shared::show(this);
}

void UpdateWindow::takeOffer(const UpdateOffer &offer)
{
    // A download under way keeps the offer it started with.
    if (download_ && download_->isStarted())
        return;
    download_ = std::make_unique<InstallerDownload>(offer, *sock);
    connect(download_.get(), &InstallerDownload::progress, this, &UpdateWindow::showProgress);
    connect(download_.get(), &InstallerDownload::failed, this, &UpdateWindow::showFailure);
    // The program quits only once the system has opened the installer.
    connect(download_.get(), &InstallerDownload::opened, this,
            [] { QuitRequest::current().quit(0); });
}

void UpdateWindow::InstallButton_Action()
{
    InstallButton->setEnabled(false);
    InstallButton->setText(kDownloadingDots.text());
    bar->setVisible(true);
    download_->start();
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
    if (!closed_)
        download_->socketProgress(received, total, newData);
}

void UpdateWindow::SockError(int code)
{
    if (!closed_)
        download_->socketError(code);
}

void UpdateWindow::SockPageReceived()
{
    if (!closed_)
        download_->socketPageReceived();
}

void UpdateWindow::showProgress(qint64 received, qint64 total)
{
    if (total <= 0) {
        bar->setRange(0, 0); // size unknown: a busy bar
        return;
    }
    bar->setRange(0, 100);
    const double percent = static_cast<double>(received) * 100.0 / static_cast<double>(total);
    bar->setValue(static_cast<int>(qBound(0.0, percent, 100.0)));
}

void UpdateWindow::showFailure(InstallerDownload::Failure failure, int code)
{
    // Stored before anything is shown, as the failure is the download's.
    if (InstallerDownload::offersAgainAfter(failure))
        UpdaterEngine::setLastUpdateVersion(QString());
    using Failure = InstallerDownload::Failure;
    switch (failure) {
    case Failure::Network:
        MessageBox::current().show(kNetworkError.text(QString::number(code)));
        break;
    case Failure::Length:
        MessageBox::current().show(kFailedToDownloadFile.text());
        break;
    case Failure::Checksum:
        MessageBox::current().show(kFailedToDownloadFile2.text());
        break;
    case Failure::Signature:
        MessageBox::current().show(kFailedToVerifySignature.text());
        break;
    case Failure::Write:
        MessageBox::current().show(kFailedToWriteUpdater.text());
        break;
    case Failure::Launch:
        MessageBox::current().show(kFailedToLaunchUpdater.text(QString::number(code)));
        break;
    }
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
    download_->end();
}
