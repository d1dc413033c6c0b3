#include "InstallerFile.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString InstallerFile::write(const QByteArray &content, const std::function<QString()> &freeName)
{
    for (int attempt = 0; attempt < kMaximumTakenNames; ++attempt) {
        const QString path = freeName();
        if (path.isEmpty())
            return {};
        QFile file(path);
        // NewOnly creates with O_CREAT | O_EXCL: it refuses any existing name,
        // a symbolic link included, instead of following it.
        if (!file.open(QIODevice::NewOnly)) {
            if (nameTaken(path))
                continue;
            return {};
        }
        const bool written = file.write(content) == content.size() && file.flush();
        file.close();
        if (written && file.error() == QFileDevice::NoError)
            return path;
        file.remove();
        return {};
    }
    return {};
}
