// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The program as main() builds it (application object, menu bar, handlers,
// termination signals, main window), with the update window downloading the
// installer at the address given. Prints "downloading" once the first bytes
// have arrived, then ends the way a line on its input names: "menu" chooses
// File > Quit, "ctrl-q" presses Ctrl+Q in the main window, "close" closes the
// main window; or a signal from outside. Prints "exited" when the event loop
// has returned, and returns its status.
#include "app/core/App.h"
#include "app/core/MenuBar1.h"
#include "app/shell/AppCommands.h"
#include "countdown/WinTavimo.h"
#include "updater/ui/UpdateWindow.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    App app;
    AppCommands commands(app);
    commands._ApplicationSetUp();
    WinTavimo *main = WinTavimo::instance();
    main->show();
    main->activateWindow();

    UpdateWindow *window = UpdateWindow::instance();
    window->Init(QStringLiteral("9.9"), QString(), QString::fromLocal8Bit(argv[1]),
                 QString::fromLocal8Bit(argv[2]).toInt(), QStringLiteral("0"));
    bool told = false;
    QObject::connect(window->sock, &HttpSocket::receiveProgress, &app, [&told] {
        if (told)
            return;
        told = true;
        std::printf("downloading\n");
        std::fflush(stdout);
    });
    window->InstallButton->click();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64] = {};
        const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
        const QByteArray command = QByteArray(line, got > 0 ? got : 0).trimmed();
        if (command == "menu") {
            MenuBar1::instance()->itemNamed(QStringLiteral("FileQuit"))->trigger();
        } else if (command == "ctrl-q") {
            main->activateWindow();
            QTest::keyClick(main, Qt::Key_Q, Qt::ControlModifier);
        } else if (command == "close") {
            main->close();
        }
    });
    const int status = QApplication::exec();
    std::printf("exited\n");
    std::fflush(stdout);
    return status;
}
