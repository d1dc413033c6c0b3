// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
// Starts a user-asked update check, says "checking", and quits the event loop
// as the program does when the user quits, once a line arrives on its input.
#include "updater/system/MessageBox.h"
#include "updater/ui/UpdaterEngine.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>

namespace {
class SilentMessageBox : public MessageBox
{
public:
    void show(const QString &text) override { std::printf("message: %s\n", qPrintable(text)); }
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    SilentMessageBox box;
    Seam<MessageBox>::Override boxOverride(box);

    UpdaterEngine::Configure(
        QStringLiteral("http://updates.tavimo.test/Updates/Tavimo/appcast.xml"));
    UpdaterEngine::CheckForUpdates();
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, &QCoreApplication::quit);
    std::printf("checking\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
