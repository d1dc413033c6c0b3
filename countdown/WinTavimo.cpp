// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "WinTavimo.h"

#include "ClockFace.h"
#include "CountNotifier.h"
#include "CountSounds.h"
#include "app/core/App.h"
#include "app/core/MenuBar1.h"
#include "platform/widgets/AnchorLayout.h"
#include "platform/widgets/BringToFront.h"
#include "platform/widgets/ReadableColour.h"
#include "platform/widgets/TextFit.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShortcut>

#include <algorithm>
#include <climits>

Q_LOGGING_CATEGORY(lcStartup, "tavimo.startup", QtWarningMsg)

namespace {

constexpr qint64 kSecondsPerMinute = 60;
constexpr QSize kDiscSize{200, 200};
constexpr QPoint kDiscCentre{100, 100};
constexpr qreal kDiscOutlineWidth = 2;
constexpr int kDiscOutlineOpacity = 2;

// The length of a count by the settings of the moment, in 64 bits: the
// settings may hold anything a 32-bit integer can.
qint64 configuredLength()
{
    const App *app = App::instance();
    return app ? static_cast<qint64>(app->CurrentMinutes) * kSecondsPerMinute + app->CurrentSeconds
               : 0;
}

QColor randomColour(QRandomGenerator &random)
{
    const int red = random.bounded(256);
    const int green = random.bounded(256);
    const int blue = random.bounded(256);
    return QColor(red, green, blue);
}

} // namespace

WinTavimo *WinTavimo::instance()
{
    return Shared::instance(
        [] {
            auto *window = new WinTavimo;
            window->resize(window->sizeHint());
            return window;
        },
        Shared::ShownWhenBuilt | Shared::CentredWhenFirstShown);
}

WinTavimo::WinTavimo()
{
    Layout();
    CreateControls();
}

WinTavimo::~WinTavimo()
{
    // A count under way shows on the controls; it must end before they go.
    MinuteThread->kill();
}

void WinTavimo::Layout()
{
    setWindowTitle(tr("Tavimo X"));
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

    StartButton = new QPushButton(StartCaption(CountState::Idle), content);
    StartButton->setObjectName(QStringLiteral("StartButton"));
    StartButton->setToolTip(tr("Begin (or pause) the timer."));
    StartButton->setDefault(true);
    layout->addWidget(StartButton, {204, 330, 80, 20}, rightBottom);

    Count = new Countdown(configuredLength, this);
    MinuteThread = Count->thread();
    MinuteThread->setObjectName(QStringLiteral("MinuteThread"));

    SecondsLeft = new QLabel(content);
    SecondsLeft->setObjectName(QStringLiteral("SecondsLeft"));
    SecondsLeft->setAlignment(Qt::AlignCenter);
    SecondsLeft->setAutoFillBackground(true);
    SecondsLeft->setTextInteractionFlags(Qt::NoTextInteraction);
    SecondsLeft->setToolTip(tr("Time left."));
    UpdateColours();
    layout->addWidget(SecondsLeft, {14, 298, 270, 20},
                      Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    Reset = new QPushButton(tr("Reset"), content);
    Reset->setObjectName(QStringLiteral("Reset"));
    Reset->setToolTip(tr("Reset the timer to zero."));
    Reset->setAutoDefault(false);
    layout->addWidget(Reset, {109, 330, 80, 20}, rightBottom);

    // What a screen reader says of each control; the face and the seconds
    // have no text of their own while idle.
    TavimoClock->setAccessibleName(tr("Clock face"));
    TavimoClock->setAccessibleDescription(tr("Fills clockwise as the time runs out."));
    SecondsLeft->setAccessibleName(tr("Time left"));
    ShowSecondsLeft(std::nullopt);

    // Every caption the start button takes must fit, not only the first.
    for (const CountState state : {CountState::Running, CountState::Paused, CountState::Idle}) {
        StartButton->setText(StartCaption(state));
        layout->growToFitTexts();
    }
    content->setMinimumSize(TextFit::grown(kMinimumSize, layout->growth()));

    // The count's listeners hear each moment in the order they are made: the
    // sounds first, then what the window shows, then the notifier, whose bus
    // must never delay a sound.
    sounds_ = new CountSounds(*Count, this);
    connect(Count, &Countdown::started, this, &WinTavimo::countStarted);
    connect(Count, &Countdown::secondsLeftChanged, this, &WinTavimo::countStepShown);
    connect(Count, &Countdown::warning, this, [this] { Announce(tr("Ten seconds left.")); });
    connect(Count, &Countdown::ended, this, &WinTavimo::countEnded);
    connect(Count, &Countdown::cleared, this, &WinTavimo::countCleared);
    connect(Count, &Countdown::stateChanged, this, &WinTavimo::ShowCountState);
    Notifier = new CountNotifier(this);
    Notifier->listenTo(*Count, [this] { return isActiveWindow() && !isMinimized(); });

    connect(StartButton, &QPushButton::clicked, this, &WinTavimo::StartButton_Action);
    connect(Notifier, &CountNotifier::activated, this, [this] { BringToFront(this); });
    connect(Notifier, &CountNotifier::startAgainRequested, this, &WinTavimo::Notifier_StartAgain);
    connect(Reset, &QPushButton::clicked, this, &WinTavimo::Reset_Action);
    MinuteThread->setBody([this] { return MinuteThread_Run(); });

    // Outside dialogs Qt has no default button of its own: Return and Enter
    // press the start button from anywhere in the window.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, StartButton, &QPushButton::animateClick);
    }
}

QString WinTavimo::StartCaption(CountState state)
{
    switch (state) {
    case CountState::Idle:
        break;
    case CountState::Running:
        return tr("Pause");
    case CountState::Paused:
        return tr("Resume");
    }
    return tr("Start");
}

void WinTavimo::ShowCountState()
{
    StartButton->setText(StartCaption(countState()));
}

void WinTavimo::StartButton_Action()
{
    // The caption follows through the count's stateChanged.
    switch (countState()) {
    case CountState::Idle:
        Count->start();
        break;
    case CountState::Running:
        Count->pause();
        break;
    case CountState::Paused:
        Count->resume();
        break;
    }
}

void WinTavimo::Notifier_StartAgain()
{
    // As a press on Start would, but only while no count is under way: a
    // notification of a count long gone must not pause the one now running.
    if (countState() == CountState::Idle)
        StartButton_Action();
}

CooperativeThread::Body WinTavimo::MinuteThread_Run()
{
    return Count->body();
}

void WinTavimo::countStarted()
{
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    TavimoClock->clear();
    DrawBorder();
    wedge_.emplace(randomColour(random));
}

void WinTavimo::countStepShown(qint64 secondsLeft)
{
    ShowSecondsLeft(secondsLeft, Count->length());
    if (wedge_)
        wedge_->draw(*TavimoClock, secondsLeft, Count->length());
}

void WinTavimo::countEnded()
{
    ShowSecondsLeft(std::nullopt);
    Announce(tr("Time is up."));
}

void WinTavimo::Reset_Action()
{
    Count->reset();
}

void WinTavimo::countCleared()
{
    TavimoClock->clear();
    ShowSecondsLeft(std::nullopt);
}

void WinTavimo::DrawBorder()
{
    QRandomGenerator random = QRandomGenerator::securelySeeded();
    const QColor fill = randomColour(random);
    const QColor outline = randomColour(random);
    TavimoClock->drawEllipse(kDiscSize, kDiscCentre, fill, outline, kDiscOutlineWidth,
                             kDiscOutlineOpacity);
}

void WinTavimo::ShowSecondsLeft(std::optional<qint64> secondsLeft, qint64 length)
{
    TavimoClock->setSecondsLeft(secondsLeft, length);
    if (!secondsLeft) {
        SecondsLeft->setText(QString());
        SecondsLeft->setAccessibleDescription(tr("The timer is not running."));
        return;
    }
    SecondsLeft->setText(tr("%1s", "seconds left, as shown under the face").arg(*secondsLeft));
    SecondsLeft->setAccessibleDescription(tr(
        "%n second(s) left.", nullptr, static_cast<int>(std::min<qint64>(*secondsLeft, INT_MAX))));
}

void WinTavimo::Announce(const QString &message)
{
    // Assistive technology hears of the moment without the focus moving.
    SecondsLeft->setAccessibleDescription(message);
    QAccessibleEvent alert(SecondsLeft, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void WinTavimo::UpdateColours()
{
    // Black as designed where it reads; the palette's text on a dark window.
    ReadableColour::apply(SecondsLeft, Qt::black, QPalette::WindowText);
}

void WinTavimo::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && SecondsLeft)
        UpdateColours();
}

void WinTavimo::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    qCDebug(lcStartup) << "main window shown";
}

void WinTavimo::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    Shared::closed(this, event);
    if (event->isAccepted())
        Event_Close();
}

void WinTavimo::Event_Close()
{
    // The event loop ends only after the pass it is in, and the window goes
    // later still: a step that comes due meanwhile must not run.
    MinuteThread->kill();
    QCoreApplication::exit(0);
}
