// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "AppCommands.h"
#include "app/core/App.h"
#include "app/core/CommandLine.h"
#include "app/core/DesktopIdentity.h"
#include "countdown/WinTavimo.h"
#include "platform/desktop/LocalizedText.h"
#include "platform/desktop/RunningMark.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    DesktopIdentity::apply();

    // Options first: --help, --version and mistakes need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine options = CommandLine::parse(arguments);
    switch (options.outcome) {
    case CommandLine::Outcome::ShowHelp:
    case CommandLine::Outcome::ShowVersion:
        std::fputs(options.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Outcome::Fail:
        std::fprintf(stderr, "tavimo: %s\n", options.text.toLocal8Bit().constData());
        return CommandLine::kUsageError;
    case CommandLine::Outcome::Run:
        break;
    }

    // Held until the program ends: the installer waits for it.
    const RunningMark running;
    QApplication application(argc, argv);
    DesktopIdentity::applyWindowIcon();
    LocalizedText::loadTranslations();

    App app;
    options.applyTo(app);
    AppCommands commands(app);
    commands._ApplicationSetUp();
    WinTavimo::instance();
    // The open event comes once the event loop runs, after the main window exists.
    QTimer::singleShot(0, &commands, &AppCommands::Event_Open);
    return QApplication::exec();
}
