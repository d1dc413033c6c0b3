// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The program speaks the user's language: run with LANG=de_DE.UTF-8 or
// fr_FR.UTF-8 (or C for English), it loads its translation as at start-up and
// shows translated windows, menus and messages.
#include "app/core/App.h"
#include "app/core/MenuBar1.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/LocalizedText.h"
#include "tests/support/RecordingMessageBox.h"
#include "updater/ui/UpdateWindow.h"
#include "updater/ui/UpdaterEngine.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

struct Expected
{
    QString title, start, resume, reset, file, edit, help, preferences, warning, seconds, none,
        about, aboutDescription, install, noInternet, language, timeLeft, networkError, foghorn;
};

Expected expectedFor(const QString &language)
{
    if (language == QLatin1String("de"))
        return {"Tavimo X",
                "Start",
                "Weiter",
                "Reset",
                "&Datei",
                "&Bearbeiten",
                "&Hilfe",
                "Einstellungen",
                "Warnung",
                "Sekunden",
                "Kein Ton",
                "Über Tavimo",
                "Countdown-Zeitmesser",
                "Installieren",
                "Keine Internetverbindung verfügbar.",
                "de",
                "Noch 42 Sekunden.",
                "Der Download ist an einem Netzwerkfehler gescheitert: 5",
                "Nebelhorn"};
    if (language == QLatin1String("fr"))
        return {"Tavimo X",
                "Démarrer",
                "Reprendre",
                "Effacer",
                "&Fichier",
                "É&dition",
                "&Aide",
                "Préférences",
                "Alerte",
                "Secondes",
                "Aucun",
                "À propos de Tavimo",
                "Minuteur à compte à rebours",
                "Installer",
                "Aucune connexion Internet disponible.",
                "fr",
                "Il reste 42 secondes.",
                "Le téléchargement a échoué (erreur réseau)\u00a0: 5",
                "Corne de brume"};
    return {"Tavimo X",
            "Start",
            "Resume",
            "Reset",
            "&File",
            "&Edit",
            "&Help",
            "Preferences",
            "Warning",
            "Seconds",
            "None",
            "About Tavimo",
            "Countdown timing system",
            "Install",
            "No Internet connection available.",
            "?",
            "42 seconds left.",
            "Download failed with a network error: 5",
            "Foghorn"};
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<App> app_;
    QString language_;
    Expected expected_;

private slots:
    void initTestCase()
    {
        // The language of the texts, as the translator chooses it (on Windows the
        // user's interface language, which may differ from the locale's).
        language_ = QLocale().uiLanguages().value(0).section(QLatin1Char('-'), 0, 0);
        const bool loaded = LocalizedText::loadTranslations();
        // English has a file of its own too, for its plural forms.
        QCOMPARE(loaded, language_ == QLatin1String("de") || language_ == QLatin1String("fr") ||
                             language_ == QLatin1String("en"));
        expected_ = expectedFor(language_);
        app_ = std::make_unique<App>();
    }
    void cleanupTestCase()
    {
        delete WinTavimo::existing();
        app_.reset();
    }

    void mainWindow()
    {
        WinTavimo *window = WinTavimo::instance();
        QCOMPARE(window->windowTitle(), expected_.title);
        QCOMPARE(window->StartButton->text(), expected_.start);
        QCOMPARE(window->Reset->text(), expected_.reset);
        // The caption is the state: the button still works in any language.
        window->StartButton->click();
        window->StartButton->click();
        QCOMPARE(window->StartButton->text(), expected_.resume);
        window->Reset->click();
        QCOMPARE(window->StartButton->text(), expected_.start);
        window->ShowSecondsLeft(42, 60);
        QCOMPARE(window->SecondsLeft->accessibleDescription(), expected_.timeLeft);
    }

    void menus()
    {
        MenuBar1 *bar = MenuBar1::instance();
        QCOMPARE(bar->menuNamed(QStringLiteral("FileMenu"))->title(), expected_.file);
        QCOMPARE(bar->menuNamed(QStringLiteral("EditMenu"))->title(), expected_.edit);
        QCOMPARE(bar->menuNamed(QStringLiteral("HelpMenu"))->title(), expected_.help);
    }

    void settingsWindow()
    {
        WinSettings *window = WinSettings::instance();
        QCOMPARE(window->windowTitle(), expected_.preferences);
        QCOMPARE(window->StaticText4->text(), expected_.warning);
        QCOMPARE(window->SecondHeading->text(), expected_.seconds);
        // A translated "None" still means no sound.
        window->Buzzer->setCurrentIndex(0);
        QCOMPARE(window->Buzzer->currentText(), expected_.none);
        QCOMPARE(app_->CurrentBuzzer, QStringLiteral("None"));
        // A sound shows its name in the user's language; the setting keeps the catalogue's.
        window->Buzzer->setCurrentIndex(window->Buzzer->findData(QStringLiteral("Foghorn")));
        QCOMPARE(window->Buzzer->currentText(), expected_.foghorn);
        QCOMPARE(app_->CurrentBuzzer, QStringLiteral("Foghorn"));
        window->close();
    }

    void aboutWindow()
    {
        WinAbout *window = WinAbout::instance();
        QCOMPARE(window->windowTitle(), expected_.about);
        QVERIFY(window->StaticText3->text().startsWith(expected_.aboutDescription));
        window->close();
    }

    void updaterTexts()
    {
        UpdateWindow *window = UpdateWindow::instance();
        QCOMPARE(window->InstallButton->text(), expected_.install);
        // The keys stay the same in every language.
        QCOMPARE(UpdaterEngine::kNoInternetConnection.key(),
                 QStringLiteral("UpdaterEngine.kNoInternetConnection"));
        QCOMPARE(UpdaterEngine::kNoInternetConnection.text(), expected_.noInternet);
        QCOMPARE(UpdaterEngine::kLanguage.text(), expected_.language);

        // A message as the user gets it, with its value in place.
        RecordingMessageBox box;
        Seam<MessageBox>::Override useBox(box);
        window->sock_Error(5);
        QCOMPARE(box.messages, QStringList{expected_.networkError});
        delete window;
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
