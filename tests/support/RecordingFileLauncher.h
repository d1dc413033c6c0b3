// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "updater/system/FileLauncher.h"

#include <QStringList>
#include <QTimer>

// Records the files the program asks the system to open; answers `result`
// on a later turn of the event loop, as a handler's exit does.
class RecordingFileLauncher : public FileLauncher
{
public:
    void open(const QString &path, QObject *context, Done done) override
    {
        opened.append(path);
        QTimer::singleShot(0, context, [code = result, done = std::move(done)] { done(code); });
    }

    QStringList opened;
    int result = 0;
};
