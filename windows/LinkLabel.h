// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QLabel>
#include <QUrl>

// A text that stands for a link: assistive technology sees a link with its
// address, the keyboard reaches it with Tab and opens it with Return, Enter or
// Space. What opening does is left to whoever listens to `activated`.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &text, const QUrl &url, QWidget *parent = nullptr);

    QUrl url() const { return url_; }

signals:
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QUrl url_;
};
