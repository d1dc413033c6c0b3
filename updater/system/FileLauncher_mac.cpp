// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "FileLauncher.h"

#include <QDesktopServices>
#include <QTimer>
#include <QUrl>

void FileLauncher::open(const QString &path, QObject *context, Done done)
{
    // openUrl answers only yes or no, so every failure becomes kCouldNotOpen.
    const int code = QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : kCouldNotOpen;
    // A zero-delay timer calls `done` after open() returns, on the thread of `context`, and not at
    // all once `context` is destroyed.
    QTimer::singleShot(0, context, [code, done = std::move(done)] { done(code); });
}
