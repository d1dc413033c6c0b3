// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FileLauncher.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {

// The desktop's own opener; Qt starts it detached and never learns whether the
// handler it chose could open the file.
const QString kOpener = QStringLiteral("xdg-open");

void runOpener(const QString &path, QObject *context, FileLauncher::Done done)
{
    // Owned by the application, not the caller: the handler may outlive the
    // window that asked for it, and must not be killed with it.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(kOpener);
    process->setArguments({path});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QPointer<QObject> guard(context);
    auto report = [process, guard, done](int code) {
        process->disconnect();
        process->deleteLater();
        // Qt may tell of a failed start from within start() itself.
        if (guard)
            QTimer::singleShot(0, guard.data(), [done, code] { done(code); });
    };
    QObject::connect(
        process, &QProcess::finished, process, [report](int exitCode, QProcess::ExitStatus status) {
            report(status == QProcess::NormalExit ? exitCode : FileLauncher::kCouldNotOpen);
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [report](QProcess::ProcessError error) {
                         // A crash is followed by `finished`, which reports it.
                         if (error == QProcess::FailedToStart)
                             report(FileLauncher::kCouldNotOpen);
                     });
    process->start();
}

} // namespace

void FileLauncher::open(const QString &path, QObject *context, Done done)
{
    runOpener(path, context, std::move(done));
}
