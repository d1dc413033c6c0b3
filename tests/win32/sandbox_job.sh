#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The update helper's sandbox on Windows: job_probe.exe puts itself in its own
# job and tries to start a process. Without the sandbox the process starts.
# Where the system reads the job's limits back (Windows), the start must be
# refused; Wine keeps a process's job but neither its limits nor the refusal,
# so under Wine only the job itself is checked.
#   sandbox_job.sh JOB_PROBE.exe
set -uo pipefail
probe=$1
open=$(wine "$probe" open 2>/dev/null | tr -d '\r')
sandboxed=$(wine "$probe" sandboxed 2>/dev/null | tr -d '\r')
status=0
expect() { # TEXT PATTERN WHAT
    if ! grep -qx -- "$2" <<<"$1"; then
        echo "sandbox_job.sh: $3: expected a line \"$2\" in:"
        echo "$1"
        status=1
    fi
}
expect "$open" "job: no job" "without the sandbox"
expect "$open" "spawn: allowed" "without the sandbox"
expect "$sandboxed" "sandbox: job-object mitigations" "in the sandbox"
expect "$sandboxed" "job: in-job.*" "in the sandbox"
if grep -qx "job: in-job limit=1 die-on-exception" <<<"$sandboxed"; then
    expect "$sandboxed" "spawn: refused (error [0-9]*)" "in the sandbox"
else
    echo "sandbox_job.sh: the job's limits cannot be read back here (Wine): the refusal is not checked"
fi
exit $status
