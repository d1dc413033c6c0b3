// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ApplicationIcon.h"

#include "ResourceFolder.h"
#include "platform/common/BuildConfig.h"

#include <QDir>
#include <QFileInfo>

QString ApplicationIcon::installedThemeFolder()
{
    return ResourceFolder::besideExecutable(
        QString::fromUtf8(BuildConfig::kIconThemeFromExecutable));
}

QIcon ApplicationIcon::installed()
{
    const QDir theme(installedThemeFolder());
    const QString name = QString::fromUtf8(BuildConfig::kApplicationId) + QStringLiteral(".png");
    QIcon icon;
    for (const int size : kSizes) {
        const QString file = theme.filePath(QStringLiteral("%1x%1/apps/").arg(size) + name);
        if (QFileInfo::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

QIcon ApplicationIcon::load()
{
    // The fallback is only read when the theme has no such icon.
    return QIcon::fromTheme(QString::fromUtf8(BuildConfig::kApplicationId), installed());
}
