#include "LocalizedText.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <memory>

QString LocalizedText::key() const
{
    return QLatin1String(context) + QLatin1Char('.') + QLatin1String(name);
}

QString LocalizedText::text() const
{
    // The constant's name disambiguates, so a translation file keys each text
    // by context and name while the English text is the fallback.
    return QCoreApplication::translate(context, english, name);
}

QString LocalizedText::text(const QString &value) const
{
    return replaceFirstPercent(text(), value);
}

QStringList LocalizedText::translationFolders()
{
    const QDir executableDir(QCoreApplication::applicationDirPath());
    QStringList folders;
    for (const QString &candidate : {QStringLiteral("translations"),
                                     QString::fromUtf8(BuildConfig::kTranslationsFromExecutable)}) {
        const QFileInfo folder(executableDir.filePath(candidate));
        if (folder.isDir())
            folders << folder.canonicalFilePath();
    }
    return folders;
}

namespace {
bool installTranslation(const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(), name, QStringLiteral("_"), folder))
        return false;
    QCoreApplication::installTranslator(translator.release());
    return true;
}
} // namespace

bool LocalizedText::loadTranslations()
{
    // English needs no file: the texts in the code are English.
    installTranslation(QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QStringList folders = translationFolders();
    return std::any_of(folders.begin(), folders.end(), [](const QString &folder) {
        return installTranslation(QStringLiteral("tavimo"), folder);
    });
}

QString replaceFirstPercent(QString text, const QString &value)
{
    const qsizetype at = text.indexOf(QLatin1Char('%'));
    if (at >= 0)
        text.replace(at, 1, value);
    return text;
}
