// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "Countdown.h"
#include "Wedge.h"
#include "platform/time/CooperativeThread.h"
#include "platform/widgets/SharedWindow.h"

#include <QMainWindow>

#include <optional>

class ClockFace;
class CountNotifier;
class CountSounds;
class QFrame;
class QLabel;
class QPushButton;

// The main window: shows the count (Countdown) on the clock face and in the
// seconds left, and forwards its two buttons to it. Closing it ends the program.
class WinTavimo : public QMainWindow
{
    Q_OBJECT

public:
    // The window's single instance, created and shown on first request.
    static WinTavimo *instance();
    // The instance if there is one, without creating it.
    static WinTavimo *existing() { return Shared::existing(); }
    ~WinTavimo() override;

    // The size of the content area the control positions refer to.
    static constexpr QSize kDesignSize{303, 370};
    static constexpr QSize kMinimumSize{220, 280};

    QFrame *ImageWell1 = nullptr;
    ClockFace *TavimoClock = nullptr;
    QPushButton *StartButton = nullptr;
    // The count this window shows.
    Countdown *Count = nullptr;
    // The count's thread; its body is MinuteThread_Run.
    CooperativeThread *MinuteThread = nullptr;
    QLabel *SecondsLeft = nullptr;
    QPushButton *Reset = nullptr;
    // The count's progress on the taskbar and the notification at its end.
    CountNotifier *Notifier = nullptr;

    // Where the count stands. The start button's caption shows it to the user
    // ("Start", "Pause", "Resume" in the user's language), following the
    // count's stateChanged; it is never read back.
    using CountState = Countdown::State;
    CountState countState() const { return Count->state(); }
    // The start button's caption in that state, in the user's language.
    static QString StartCaption(CountState state);

    // Starts, pauses or resumes the count, by its state.
    void StartButton_Action();
    // The body of MinuteThread: the count's own (Countdown).
    CooperativeThread::Body MinuteThread_Run();
    // Ends the count, silences the slot and blanks the face.
    void Reset_Action();
    // "Start again" on the notification at the end of a count: a new count,
    // as the start button begins one, when none is under way.
    void Notifier_StartAgain();
    // Draws the base disc of the face in new random colours.
    void DrawBorder();

    // Shows the seconds left under the face, or nothing while idle, and tells
    // assistive technology through the face's value and the text's description.
    void ShowSecondsLeft(std::optional<qint64> secondsLeft, qint64 length = 0);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    WinTavimo();
    void Layout();
    void CreateControls();
    void Event_Close();
    // Tells assistive technology of a moment of the count (the warning, the end).
    void Announce(const QString &message);
    void UpdateColours();
    // Sets the start button's caption to the count's state.
    void ShowCountState();
    // What each moment of the count shows.
    void countStarted();
    void countStepShown(qint64 secondsLeft);
    void countEnded();
    void countCleared();

    using Shared = SharedWindow<WinTavimo>;
    // Plays the count's sounds.
    CountSounds *sounds_ = nullptr;
    // The wedge of the count under way, in its colour.
    std::optional<Wedge> wedge_;
    // Only the first show is announced to the start-up log.
    bool shownOnce_ = false;
};
