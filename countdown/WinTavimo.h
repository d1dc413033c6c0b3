#pragma once

#include <QMainWindow>
#include <QPointer>

class ClockFace;
class QFrame;
class QLabel;
class QPushButton;

// The main window: the clock face, the seconds left and the two buttons that
// drive the countdown. Closing it ends the program.
class WinTavimo : public QMainWindow
{
    Q_OBJECT

public:
    // The window's single instance, created and shown on first request.
    static WinTavimo *instance();
    // The instance if there is one, without creating it.
    static WinTavimo *existing() { return instance_; }
    ~WinTavimo() override;

    // The size of the content area the control positions refer to.
    static constexpr QSize kDesignSize{303, 370};
    static constexpr QSize kMinimumSize{220, 280};

    QFrame *ImageWell1 = nullptr;
    ClockFace *TavimoClock = nullptr;
    QPushButton *StartButton = nullptr;
    QLabel *SecondsLeft = nullptr;
    QPushButton *Reset = nullptr;

    void StartButton_Action();
    void Reset_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    WinTavimo();
    void Layout();
    void CreateControls();
    void Event_Close();

    bool shownOnce_ = false;
    static inline QPointer<WinTavimo> instance_;
};
