// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "ResourceFolder.h"

#include "platform/common/BuildConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcResources, "tavimo.resources", QtWarningMsg)

QString ResourceFolder::besideExecutable(const QString &relative)
{
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(relative));
}

QStringList ResourceFolder::foldersBesideExecutable(const QStringList &candidates)
{
    QStringList folders;
    for (const QString &candidate : candidates) {
        const QFileInfo folder(besideExecutable(candidate));
        if (folder.isDir())
            folders << folder.canonicalFilePath();
    }
    return folders;
}

QString ResourceFolder::path() const
{
    const QStringList folders = foldersBesideExecutable(
        {QStringLiteral("resources"), QString::fromUtf8(BuildConfig::kResourcesFromExecutable)});
    if (folders.isEmpty()) {
        qCDebug(lcResources) << "no resources folder found from"
                             << QCoreApplication::applicationDirPath();
        return {};
    }
    qCDebug(lcResources) << "resources in" << folders.first();
    return folders.first();
}

QString ResourceFolder::dataFolder() const
{
    const QString folder = path();
    return folder.isEmpty() ? QString() : QFileInfo(folder).path();
}

QString ResourceFolder::filePath(const QString &name) const
{
    const QString folder = path();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

ResourceFolder &ResourceFolder::system()
{
    static ResourceFolder folder;
    return folder;
}
