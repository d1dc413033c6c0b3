// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Shows one of the program's windows on its own, for screenshots:
//   tavimo_show_window main|settings|about|update
// The user's language is loaded as at start-up. For pictures of other desktops:
// TAVIMO_SHOT_PALETTE=dark gives a dark colour scheme, TAVIMO_SHOT_FONT_POINTS
// a larger desktop font (QT_SCALE_FACTOR scales as usual).
#include "app/core/App.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/LocalizedText.h"
#include "updater/ui/UpdateWindow.h"
#include "windows/WinAbout.h"
#include "windows/WinSettings.h"

#include <QApplication>
#include <QPalette>

namespace {

// A dark scheme as desktops ship them: light text and links on a dark window.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2a, 0x2e, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    dark.setColor(QPalette::AlternateBase, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::Text, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::ToolTipBase, QColor(0x31, 0x36, 0x3b));
    dark.setColor(QPalette::ToolTipText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x6e, 0x71, 0x75));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x6e, 0x71, 0x75));
    return dark;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavimo"));
    LocalizedText::loadTranslations();
    if (qgetenv("TAVIMO_SHOT_PALETTE") == "dark")
        QApplication::setPalette(darkPalette());
    if (const int points = qEnvironmentVariableIntValue("TAVIMO_SHOT_FONT_POINTS"); points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    const QStringList arguments = QApplication::arguments();
    const QString which = arguments.value(1);

    App app;
    if (which == QLatin1String("main")) {
        WinTavimo *window = WinTavimo::instance();
        window->ShowSecondsLeft(42, 60);
    } else if (which == QLatin1String("settings")) {
        WinSettings::instance()->Show();
    } else if (which == QLatin1String("about")) {
        WinAbout::instance()->Show();
    } else if (which == QLatin1String("update")) {
        UpdateWindow::instance()->Init(QStringLiteral("2.0"), QString(), QString(), 0, QString());
    } else {
        qWarning("usage: tavimo_show_window main|settings|about|update");
        return 2;
    }
    return QApplication::exec();
}
