#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# in_private_feed_host.sh HOST PROGRAM [ARGS...]: runs PROGRAM in mount and
# network namespaces of its own, where loopback is the only network, HOST
# means 127.0.0.1 (/etc/hosts) and a certificate made here for HOST is
# trusted beside the system's (added to /etc/ssl/certs/ca-certificates.crt,
# which libcurl reads). PROGRAM finds the certificate and its key in
# TAVIMO_BENCH_FEED_CERT and TAVIMO_BENCH_FEED_KEY, to serve HTTPS as HOST.
# Nothing outside the namespaces changes, and nothing can leave the machine.
# Exits 77, "skipped", where namespaces cannot be made.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 HOST PROGRAM [ARGS...]" >&2
    exit 2
fi
if [ "${TAVIMO_IN_PRIVATE_FEED_HOST:-}" != 1 ]; then
    if ! command -v unshare >/dev/null || ! unshare -mn true 2>/dev/null; then
        echo "SKIP: private mount and network namespaces cannot be made here"
        exit 77
    fi
    exec env TAVIMO_IN_PRIVATE_FEED_HOST=1 unshare -mn bash "$0" "$@"
fi
host=$1
shift
ip link set lo up
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=$host" -addext "subjectAltName=DNS:$host" \
    -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
# The system's authorities stay: the program reads the whole file, as it does
# for the real host.
cat /etc/ssl/certs/ca-certificates.crt "$dir/cert.pem" >"$dir/bundle.pem"
{ cat /etc/hosts; printf '127.0.0.1 %s\n' "$host"; } >"$dir/hosts"
mount --bind "$dir/bundle.pem" /etc/ssl/certs/ca-certificates.crt
mount --bind "$dir/hosts" /etc/hosts
TAVIMO_BENCH_FEED_CERT=$dir/cert.pem TAVIMO_BENCH_FEED_KEY=$dir/key.pem "$@"
