// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
//
// job_probe MODE
//
// Puts itself in the update helper's sandbox (MODE "sandboxed") or not
// ("open"), prints "sandbox: " and what was applied, then tries to start a
// process (cmd.exe /c exit 7) and prints "spawn: allowed" or
// "spawn: refused (error N)".
#include "updater/sandbox/Sandbox.h"

#include <cstdio>
#include <string>

#include <windows.h>

namespace {

std::string spawn()
{
    wchar_t commandLine[] = L"cmd.exe /c exit 7";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process))
        return "refused (error " + std::to_string(::GetLastError()) + ")";
    ::WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return status == 7 ? "allowed" : "refused (exit " + std::to_string(status) + ")";
}

// What the job the probe is in holds: "in-job limit=N die-on-exception", or "no job".
std::string job()
{
    BOOL inJob = FALSE;
    if (!::IsProcessInJob(::GetCurrentProcess(), nullptr, &inJob) || !inJob)
        return "no job";
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    if (!::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &limits,
                                     sizeof limits, nullptr))
        return "in-job unreadable (error " + std::to_string(::GetLastError()) + ")";
    const auto &basic = limits.BasicLimitInformation;
    std::string shown = "in-job";
    if (basic.LimitFlags & JOB_OBJECT_LIMIT_ACTIVE_PROCESS)
        shown += " limit=" + std::to_string(basic.ActiveProcessLimit);
    if (basic.LimitFlags & JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION)
        shown += " die-on-exception";
    return shown;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "sandboxed" && mode != "open") {
        std::fputs("usage: job_probe sandboxed|open\n", stderr);
        return 2;
    }
    if (mode == "sandboxed") {
        wchar_t temporary[MAX_PATH + 1] = {};
        ::GetTempPathW(MAX_PATH + 1, temporary);
        const Sandbox::Applied applied = Sandbox::apply({temporary, {}});
        std::printf("sandbox: %s\n", applied.summary().c_str());
    }
    std::printf("job: %s\n", job().c_str());
    std::printf("spawn: %s\n", spawn().c_str());
    return 0;
}
