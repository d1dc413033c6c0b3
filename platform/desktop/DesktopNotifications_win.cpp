// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "DesktopNotifications.h"

#include <QApplication>
#include <QIcon>
#include <QLoggingCategory>
#include <QSystemTrayIcon>
#include <QTimer>

#include <chrono>

// On Windows a notification is the message of an icon in the notification
// area (Shell_NotifyIcon, through QSystemTrayIcon): Windows 10 and later show
// it as a notification and keep it in the notification centre. The icon is
// shown only to carry the message: it goes once the message or the icon was
// clicked, or a while after the message, since the message can be clicked
// only while its icon is there. Such messages have no buttons, so further
// actions are never offered.

namespace {

// What was shown and clicked, for the tests; quiet unless asked for.
Q_LOGGING_CATEGORY(lcNotification, "tavimo.notification", QtWarningMsg)

// How long the icon stays for a message that nobody clicks.
constexpr std::chrono::minutes kIconKept{10};

} // namespace

struct DesktopNotifications::Private
{
    // Made at the first message, a child of the notifications.
    QSystemTrayIcon *icon = nullptr;
    QTimer *iconKept = nullptr;
};

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent), d_(std::make_unique<Private>())
{}

DesktopNotifications::~DesktopNotifications() = default;

// The notification area needs nothing to be connected first.
void DesktopNotifications::connectBus() {}

void DesktopNotifications::send(const Notice &notice)
{
    // The icon is a Qt Widgets object: no message from a program without widgets.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) ||
        !QSystemTrayIcon::isSystemTrayAvailable()) {
        qCDebug(lcNotification, "no notification area");
        return;
    }
    if (!d_->icon) {
        d_->icon = new QSystemTrayIcon(this);
        d_->iconKept = new QTimer(this);
        d_->iconKept->setSingleShot(true);
        d_->iconKept->setInterval(kIconKept);
        connect(d_->iconKept, &QTimer::timeout, d_->icon, &QSystemTrayIcon::hide);
        const auto clicked = [this] {
            qCDebug(lcNotification, "clicked");
            d_->iconKept->stop();
            d_->icon->hide();
            emit defaultActionInvoked();
        };
        connect(d_->icon, &QSystemTrayIcon::messageClicked, this, clicked);
        connect(d_->icon, &QSystemTrayIcon::activated, this,
                [clicked](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger ||
                        reason == QSystemTrayIcon::DoubleClick)
                        clicked();
                });
    }
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull())
        icon = QIcon::fromTheme(notice.icon);
    d_->icon->setIcon(icon);
    d_->icon->setToolTip(notice.applicationName);
    d_->icon->show();
    // The message replaces the icon's message before, if it is still shown.
    d_->icon->showMessage(notice.summary, notice.body, icon);
    d_->iconKept->start();
    qCDebug(lcNotification, "message \"%s\" (\"%s\"), icon shown: %s",
            qUtf8Printable(notice.summary), qUtf8Printable(notice.body),
            d_->icon->isVisible() ? "yes" : "no");
}

void DesktopNotifications::onActionInvoked(uint /*id*/, const QString & /*actionKey*/) {}
