// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// Notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), or on Windows as the
// message of an icon in the notification area, which offers no further
// actions. Each one sent replaces the one sent before. Without a bus, a
// service or a notification area nothing is shown, and nothing is reported:
// the notification is a courtesy, not a duty.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    struct Notice
    {
        QString applicationName;
        // An icon theme name, or empty.
        QString icon;
        QString summary;
        QString body;
        // The desktop entry of the application, without ".desktop", or empty.
        QString desktopEntry;
        // Caption of the action taken when the notification is clicked.
        QString defaultActionLabel;
        // Further actions offered as buttons, as pairs of key and caption.
        // Sent only where the service has said that it shows actions.
        QList<std::pair<QString, QString>> actions;
    };

    explicit DesktopNotifications(QObject *parent = nullptr);
    ~DesktopNotifications() override;

    // Connects to the bus and asks the running service what it can show,
    // without waiting for the answer; called again, it asks again until a
    // service has answered. A notice sent before an answer came offers no
    // further actions: call this early.
    void connectBus();

    void send(const Notice &notice);

signals:
    // The user clicked the last notification sent.
    void defaultActionInvoked();
    // The user chose one of the further actions of the last notification sent.
    void actionInvoked(const QString &actionKey);

private slots:
    void onActionInvoked(uint id, const QString &actionKey);

private:
    // What the system's notifications need (the session bus on Unix
    // desktops), in each system's file.
    struct Private;
    std::unique_ptr<Private> d_;
};
