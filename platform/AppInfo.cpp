#include "AppInfo.h"

#include "BuildConfig.h"

#include <QCoreApplication>

void AppInfo::setApplicationNames()
{
    QCoreApplication::setApplicationName(QString::fromUtf8(BuildConfig::kApplicationName));
    QCoreApplication::setOrganizationName(QString::fromUtf8(BuildConfig::kOrganizationName));
}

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
