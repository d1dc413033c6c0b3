#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# in_private_resolver.sh PROGRAM [ARGS...]: runs PROGRAM in mount and network
# namespaces of its own, where loopback is the only network and
# /etc/resolv.conf names a single name server, 127.0.0.1, for PROGRAM to play.
# Nothing it asks can leave the machine. TAVIMO_RESOLVER_OPTIONS replaces the
# resolver's options line (the default keeps a silent server's wait short).
# Exits 77, "skipped", where namespaces cannot be made.
set -euo pipefail
if [ "${TAVIMO_IN_PRIVATE_RESOLVER:-}" != 1 ]; then
    if ! command -v unshare >/dev/null || ! unshare -mn true 2>/dev/null; then
        echo "SKIP: private mount and network namespaces cannot be made here"
        exit 77
    fi
    exec env TAVIMO_IN_PRIVATE_RESOLVER=1 unshare -mn bash "$0" "$@"
fi
ip link set lo up
conf=$(mktemp)
trap 'rm -f "$conf"' EXIT
printf 'nameserver 127.0.0.1\noptions %s\n' "${TAVIMO_RESOLVER_OPTIONS:-timeout:4 attempts:1}" >"$conf"
mount --bind "$conf" /etc/resolv.conf
"$@"
