// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/widgets/SharedWindow.h"

#include <QWidget>

class QLabel;

// The About window: the picture, the name, the version line, a line on what
// the program is, and two links to the maker. A click on its background closes
// it; closing discards it.
class WinAbout : public QWidget
{
    Q_OBJECT

public:
    // The window's single instance: the open one, or a new one, built and shown.
    static WinAbout *instance();
    // The instance if there is one, without building it.
    static WinAbout *existing() { return Shared::existing(); }
    ~WinAbout() override;

    // Makes the window visible and brings it to the front.
    void Show();

    static constexpr QSize kDesignSize{365, 192};

    // What the two links open.
    static QUrl MailUrl();
    static QUrl WebUrl();

    QLabel *Canvas1 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *DateModified = nullptr;
    QLabel *StatAppName = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    WinAbout();
    void Layout();
    void CreateControls();

    void DateModified_Open();
    bool StaticText4_MouseDown();
    bool StaticText5_MouseDown();
    bool Event_MouseDown();
    void OpenLink(const QUrl &url);
    void UpdateColours();
    void ShowPicture();

    using Shared = SharedWindow<WinAbout>;
};
