// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "DesktopIdentity.h"

#include "platform/common/BuildConfig.h"
#include "platform/desktop/ApplicationIcon.h"

#include <QApplication>

void DesktopIdentity::apply()
{
    // The application name also gives the X11 window class ("Tavimo"), which
    // the desktop entry's StartupWMClass names.
    QCoreApplication::setApplicationName(QString::fromUtf8(BuildConfig::kApplicationName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildConfig::kShortVersion));
    QCoreApplication::setOrganizationName(QString::fromUtf8(BuildConfig::kOrganizationName));
    QGuiApplication::setDesktopFileName(QString::fromUtf8(BuildConfig::kApplicationId));
}

void DesktopIdentity::applyWindowIcon()
{
    QApplication::setWindowIcon(ApplicationIcon::load());
}
