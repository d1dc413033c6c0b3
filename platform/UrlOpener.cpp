#include "UrlOpener.h"

#include <QDesktopServices>

bool UrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener &UrlOpener::system()
{
    static UrlOpener opener;
    return opener;
}
