// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "DesktopNotifications.h"

// The desktop notification service is a D-Bus service of Linux desktops; a
// Windows build sends no notification.

struct DesktopNotifications::Private
{
};

DesktopNotifications::DesktopNotifications(QObject *parent)
    : QObject(parent), d_(std::make_unique<Private>())
{}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::connectBus() {}

void DesktopNotifications::send(const Notice & /*notice*/) {}

void DesktopNotifications::onActionInvoked(uint /*id*/, const QString & /*actionKey*/) {}
