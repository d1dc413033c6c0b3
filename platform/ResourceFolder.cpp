#include "ResourceFolder.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ResourceFolder::path() const
{
    const QDir executableDir(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
         {QStringLiteral("resources"), QString::fromUtf8(BuildConfig::kResourcesFromExecutable)}) {
        const QFileInfo folder(executableDir.filePath(candidate));
        if (folder.isDir())
            return folder.canonicalFilePath();
    }
    return {};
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
