// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Sandbox.h"

#include <cstdio>

#include <windows.h>

// Windows: a job object of the helper's own that lets it start no process and
// touch nothing of the desktop, and the two mitigations that cost nothing to a
// program that loads only its own and the system's libraries from a local
// disc. Files are not confined: a restricted token or a low integrity level
// would need the helper to be started that way (see ARCHITECTURE.md).
namespace {

void say(const char *line)
{
    std::fprintf(stderr, "tavimo-update: %s\n", line);
}

// No new process (the limit counts the helper itself); an unhandled exception
// ends it without the error-report dialog; no clipboard, desktop, global
// atoms, display or system settings, nor windows of processes outside the job.
bool enterOwnJob()
{
    const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_ACTIVE_PROCESS | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    limits.BasicLimitInformation.ActiveProcessLimit = 1;
    JOBOBJECT_BASIC_UI_RESTRICTIONS desktop = {};
    desktop.UIRestrictionsClass = JOB_OBJECT_UILIMIT_DESKTOP | JOB_OBJECT_UILIMIT_DISPLAYSETTINGS |
                                  JOB_OBJECT_UILIMIT_EXITWINDOWS | JOB_OBJECT_UILIMIT_GLOBALATOMS |
                                  JOB_OBJECT_UILIMIT_HANDLES | JOB_OBJECT_UILIMIT_READCLIPBOARD |
                                  JOB_OBJECT_UILIMIT_SYSTEMPARAMETERS |
                                  JOB_OBJECT_UILIMIT_WRITECLIPBOARD;
    const bool entered =
        ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
        ::SetInformationJobObject(job, JobObjectBasicUIRestrictions, &desktop, sizeof desktop) &&
        ::AssignProcessToJobObject(job, ::GetCurrentProcess());
    // The job lives on while the helper is in it. No kill-on-close: the
    // helper holds the only handle, so closing it could end only the helper.
    ::CloseHandle(job);
    return entered;
}

// No DLL forced in by the legacy extension points (AppInit_DLLs, hooks), and
// none loaded late from a network share or a low-integrity file.
bool setMitigations()
{
    PROCESS_MITIGATION_EXTENSION_POINT_DISABLE_POLICY extensionPoints = {};
    extensionPoints.DisableExtensionPoints = 1;
    PROCESS_MITIGATION_IMAGE_LOAD_POLICY imageLoad = {};
    imageLoad.NoRemoteImages = 1;
    imageLoad.NoLowMandatoryLabelImages = 1;
    return ::SetProcessMitigationPolicy(ProcessExtensionPointDisablePolicy, &extensionPoints,
                                        sizeof extensionPoints) &&
           ::SetProcessMitigationPolicy(ProcessImageLoadPolicy, &imageLoad, sizeof imageLoad);
}

} // namespace

Sandbox::Applied Sandbox::apply(const Folders &)
{
    Applied applied;
    applied.jobObject = enterOwnJob();
    if (!applied.jobObject)
        say("no job object: the helper could start processes");
    applied.mitigationPolicies = setMitigations();
    if (!applied.mitigationPolicies)
        say("mitigation policies not set");
    return applied;
}
