#pragma once

#include <QString>

// A user text looked up at the moment of use under the key "Context.kName",
// falling back to its English text. Declared as constants:
//   static constexpr LocalizedText kInstall{"UpdateWindow", "kInstall", "Install"};
struct LocalizedText
{
    const char *context;
    const char *name;
    const char *english;

    QString key() const;
    QString text() const;
    // The text with its first "%" replaced by `value`.
    QString text(const QString &value) const;

    // Installs the translation for the user's language from the resources
    // folder ("translations/tavimo_<locale>.qm"), when there is one.
    static void loadTranslations();
};

// `text` with its first "%" replaced by `value`; unchanged when it has none.
QString replaceFirstPercent(QString text, const QString &value);
