// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: © 2026 Orvane Software
#include "Sandbox.h"

// Lists the measures that were applied, separated by spaces in a fixed order: noNewPrivileges with
// landlockAbi 3 gives "no-new-privileges landlock=3".
std::string Sandbox::Applied::summary() const
{
    std::string parts;
    // Puts a space before each part but the first.
    const auto add = [&parts](const std::string &part) {
        parts += parts.empty() ? part : " " + part;
    };
    if (noNewPrivileges)
        add("no-new-privileges");
    if (landlockAbi > 0)
        add("landlock=" + std::to_string(landlockAbi));
    if (systemCallFilter)
        add("seccomp");
    if (jobObject)
        add("job-object");
    if (mitigationPolicies)
        add("mitigations");
    if (threads > 1)
        add("threads=" + std::to_string(threads));
    // With nothing applied the text is "none", never empty.
    return parts.empty() ? "none" : parts;
}
