// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include "platform/common/Seam.h"

#include <QString>

#include <functional>

class QObject;

// Asks the system to open a file with its handler (an installer runs). What
// the handler shows comes to the front only as the desktop decides.
class FileLauncher
{
public:
    // The error code that the system does not tell apart: the file could not be opened.
    static constexpr int kCouldNotOpen = -1;

    // 0 when the system opened the file, otherwise an error code.
    using Done = std::function<void(int code)>;

    virtual ~FileLauncher() = default;
    // Opens `path`. `done` is called once, after open() has returned, on the
    // thread of `context`, and never when `context` is destroyed first. Where
    // the handler is a program of its own (the desktop's opener on Linux and
    // other Unix systems), its exit status is the code, so `done` waits for it.
    virtual void open(const QString &path, QObject *context, Done done);

    static FileLauncher &system();
    static FileLauncher &current() { return Seam<FileLauncher>::current(); }
};
