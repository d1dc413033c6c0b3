#include "LocalizedText.h"

#include "ResourceFolder.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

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

void LocalizedText::loadTranslations()
{
    const QString folder = ResourceFolder::current().filePath(QStringLiteral("translations"));
    if (folder.isEmpty())
        return;
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), QStringLiteral("tavimo"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

QString replaceFirstPercent(QString text, const QString &value)
{
    const qsizetype at = text.indexOf(QLatin1Char('%'));
    if (at >= 0)
        text.replace(at, 1, value);
    return text;
}
