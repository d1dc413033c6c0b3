#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Installs what building and running need (when missing), builds only the
# program in build-run/ (no tests, no benchmarks) and starts it; arguments go
# to the program (e.g. --minutes 5 --start).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh" run
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
    -DTAVIMO_BUILD_TESTS=OFF -DTAVIMO_BUILD_BENCH=OFF -DTAVIMO_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$root/build-run" --target tavimo
exec "$root/build-run/bin/tavimo" "$@"
