// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "AppInfo.h"

#include "platform/common/BuildConfig.h"

QString AppInfo::name() const
{
    return QString::fromUtf8(BuildConfig::kApplicationName);
}

QString AppInfo::shortVersion() const
{
    return QString::fromUtf8(BuildConfig::kShortVersion);
}

int AppInfo::majorVersion() const
{
    return BuildConfig::kMajorVersion;
}

int AppInfo::minorVersion() const
{
    return BuildConfig::kMinorVersion;
}

AppInfo &AppInfo::system()
{
    static AppInfo info;
    return info;
}
