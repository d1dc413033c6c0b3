// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <QtGlobal>

#include <memory>

// Tells the installer that Tavimo runs. Windows keeps a running program's
// files from being replaced or removed, so the installer and the uninstaller
// wait until no Tavimo of the user runs: on Windows each running Tavimo holds,
// from start-up to its end, a mutex named "Local\<application id>.running"
// (in the session's own namespace: another user's Tavimo does not count).
// The installer only asks whether it exists (tools/windows/tavimo.nsi).
// Elsewhere nothing is held.
class RunningMark
{
public:
    RunningMark();
    ~RunningMark();
    Q_DISABLE_COPY_MOVE(RunningMark)

private:
    // What the system's mark needs (the mutex's handle on Windows), in each
    // system's file.
    struct Private;
    std::unique_ptr<Private> d_;
};
