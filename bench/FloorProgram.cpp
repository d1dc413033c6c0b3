// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// The toolkit's floor: a Qt Widgets program that shows one label in a plain
// top-level window and does nothing else. bench_startup_floor measures it
// beside tavimo, so it reports its window the way tavimo does: under
// QT_LOGGING_RULES=tavimo.startup.debug=true it prints "main window shown"
// when the window is shown (tavimo prints it from the window's first show event,
// which show() sends before it returns).
#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QLoggingCategory startup("tavimo.startup", QtWarningMsg);
    QLabel label(QStringLiteral("Tavimo"));
    label.show();
    qCDebug(startup) << "main window shown";
    return QApplication::exec();
}
