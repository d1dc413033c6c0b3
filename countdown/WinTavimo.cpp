#include "WinTavimo.h"

#include "AnchorLayout.h"
#include "ClockFace.h"
#include "MenuBar1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

Q_LOGGING_CATEGORY(lcStartup, "tavimo.startup", QtWarningMsg)

WinTavimo *WinTavimo::instance()
{
    if (!instance_) {
        instance_ = new WinTavimo; // deletes itself when closed
        instance_->resize(instance_->sizeHint());
        instance_->show();
    }
    return instance_;
}

WinTavimo::WinTavimo()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

WinTavimo::~WinTavimo() = default;

void WinTavimo::Layout()
{
    setWindowTitle(QStringLiteral("Tavimo X"));
#ifndef Q_OS_MACOS
    // On the Mac the application's bar is the global one; elsewhere it sits in this window.
    setMenuBar(MenuBar1::instance());
#endif
    auto *content = new QWidget(this);
    content->setMinimumSize(kMinimumSize);
    content->setMaximumSize(32000, 32000);
    setCentralWidget(content);
}

void WinTavimo::CreateControls()
{
    QWidget *content = centralWidget();
    auto *layout = new AnchorLayout(kDesignSize, content);
    const Qt::Edges allEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    const Qt::Edges rightBottom = Qt::RightEdge | Qt::BottomEdge;

    ImageWell1 = new QFrame(content);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(ImageWell1, {14, 8, 277, 277}, allEdges);

    TavimoClock = new ClockFace(content);
    TavimoClock->setObjectName(QStringLiteral("TavimoClock"));
    layout->addWidget(TavimoClock, {20, 14, 264, 264}, allEdges);

    StartButton = new QPushButton(QStringLiteral("Start"), content);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    StartButton->setToolTip(QStringLiteral("Begin (or pause) the timer."));
    StartButton->setDefault(true);
    layout->addWidget(StartButton, {204, 330, 80, 20}, rightBottom);

    SecondsLeft = new QLabel(content);
    SecondsLeft->setObjectName(QStringLiteral("SecondsLeft"));
    SecondsLeft->setAlignment(Qt::AlignCenter);
    SecondsLeft->setAutoFillBackground(true);
    SecondsLeft->setTextInteractionFlags(Qt::NoTextInteraction);
    SecondsLeft->setToolTip(QStringLiteral("Time left."));
    QPalette black = SecondsLeft->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    SecondsLeft->setPalette(black);
    layout->addWidget(SecondsLeft, {14, 298, 270, 20},
                      Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    Reset = new QPushButton(QStringLiteral("Reset"), content);
    Reset->setObjectName(QStringLiteral("Reset"));
    Reset->setToolTip(QStringLiteral("Reset the timer to zero."));
    Reset->setAutoDefault(false);
    layout->addWidget(Reset, {109, 330, 80, 20}, rightBottom);

    connect(StartButton, &QPushButton::clicked, this, &WinTavimo::StartButton_Action);
    connect(Reset, &QPushButton::clicked, this, &WinTavimo::Reset_Action);

    // Outside dialogs Qt has no default button of its own: Return and Enter
    // press the start button from anywhere in the window.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, StartButton, &QPushButton::animateClick);
    }
}

void WinTavimo::StartButton_Action() {}

void WinTavimo::Reset_Action() {}

void WinTavimo::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    qCDebug(lcStartup) << "main window shown";
}

void WinTavimo::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Event_Close();
}

void WinTavimo::Event_Close()
{
    QCoreApplication::exit(0);
}
