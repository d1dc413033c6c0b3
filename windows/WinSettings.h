// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/widgets/SharedWindow.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Preferences window: the length of a count and its three sounds. Every
// change in a control is written into the application's timer settings at
// once; the window never reads the settings back. OK only hides it; the close
// box discards it, and the next request builds a fresh one from its design
// values.
class WinSettings : public QMainWindow
{
    Q_OBJECT

public:
    // The window's single instance: the existing one, shown or hidden, or a
    // new one, built and shown.
    static WinSettings *instance();
    // The instance if there is one, without building it.
    static WinSettings *existing() { return Shared::existing(); }
    ~WinSettings() override;

    // Makes the window visible and brings it to the front.
    void Show();

    // The size of the content area the control positions refer to.
    static constexpr QSize kDesignSize{319, 184};

    QLabel *MinutesHeading = nullptr;
    QComboBox *Warning = nullptr;
    QComboBox *Ticker = nullptr;
    QLabel *SecondHeading = nullptr;
    QComboBox *Buzzer = nullptr;
    QPushButton *ClosePrefs = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLineEdit *MinutesField = nullptr;
    QLineEdit *SecondsField = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    WinSettings();
    void Layout();
    void CreateControls();
    void AttachHandlers();

    void Event_Open();
    bool Event_CancelClose();
    void Ticker_Change();
    void Warning_Change();
    void Buzzer_Change();
    void MinutesField_TextChange();
    void SecondsField_TextChange();
    void ClosePrefs_Action();

    using Shared = SharedWindow<WinSettings>;
};
