// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#pragma once

#include <filesystem>
#include <string>

// The confinement the update helper puts itself in before it reads anything
// from the network, so that a fault in what parses the network's bytes (TLS,
// HTTP, the feed) reaches no more than the helper's own job needs: reading the
// system's libraries and settings, writing the one folder the installer goes
// to, and talking over the Internet.
//
// Linux: no new privileges; Landlock lets it read only the system's library
// folders, /etc, its own folder, /dev/null and /dev/urandom, and
// write only the write folder; a seccomp filter refuses (with EPERM) starting
// programs and processes, tracing other processes and sockets other than
// IPv4, IPv6 and Unix ones. Threads keep working. Windows: a job object of its
// own that lets it start no process nor reach the desktop, and no late DLLs
// from outside the local discs. Elsewhere: nothing.
//
// Apply it once the libraries are loaded and before any thread starts (the
// file rules hold for the calling thread and the threads it starts; the
// system-call filter for every thread). It cannot be undone.
class Sandbox
{
public:
    struct Folders
    {
        // The only folder written: where the installer goes (the temporary folder).
        std::filesystem::path write;
        // The helper's own folder, read (its libraries and plugins may lie there).
        std::filesystem::path program;
    };

    // What was applied, for the caller's log.
    struct Applied
    {
        // Linux: no new privileges (no set-user-id programs, no file capabilities).
        bool noNewPrivileges = false;
        // Linux: the Landlock ABI the file rules were made for; 0 when none apply.
        int landlockAbi = 0;
        // Linux: the system-call filter is loaded.
        bool systemCallFilter = false;
        // Windows: the process is in a job object that lets it start no process.
        bool jobObject = false;
        // Windows: no DLLs through the extension points, from network shares
        // or of low integrity.
        bool mitigationPolicies = false;
        // Threads running when it was applied; the file rules do not hold for
        // the others (should be 1).
        int threads = 1;

        // One line: what holds, e.g. "no-new-privileges landlock=7 seccomp".
        std::string summary() const;
    };

    // Applies every part the system offers. A part the system lacks is left
    // out and said once on standard error; a part that fails is said there too.
    static Applied apply(const Folders &folders);
};
