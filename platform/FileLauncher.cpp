#include "FileLauncher.h"

#include <QDesktopServices>
#include <QUrl>

int FileLauncher::open(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : kCouldNotOpen;
}

FileLauncher &FileLauncher::system()
{
    static FileLauncher launcher;
    return launcher;
}
