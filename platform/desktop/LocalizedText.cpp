// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "LocalizedText.h"

#include "ResourceFolder.h"
#include "platform/common/BuildConfig.h"

#include <QCoreApplication>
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
    return ResourceFolder::foldersBesideExecutable(
        {QStringLiteral("translations"),
         QString::fromUtf8(BuildConfig::kTranslationsFromExecutable)});
}

namespace {
bool installTranslation(const QLocale &locale, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return false;
    QCoreApplication::installTranslator(translator.release());
    return true;
}
} // namespace

bool LocalizedText::loadTranslations()
{
    installTranslation(QLocale(), QStringLiteral("qtbase"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    const QStringList folders = translationFolders();
    const auto install = [&folders](const QLocale &locale) {
        return std::any_of(folders.begin(), folders.end(), [&locale](const QString &folder) {
            return installTranslation(locale, QStringLiteral("tavimo"), folder);
        });
    };
    if (install(QLocale()))
        return true;
    // The texts in the code are English; its file only adds the plural forms
    // ("1 second", "2 seconds"), for every language that has no file of its own.
    install(QLocale(QLocale::English));
    return false;
}

QString replaceFirstPercent(QString text, const QString &value)
{
    const qsizetype at = text.indexOf(QLatin1Char('%'));
    if (at >= 0)
        text.replace(at, 1, value);
    return text;
}
