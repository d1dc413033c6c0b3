#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The updater's values in HKEY_CURRENT_USER\Software\<regkeyname>, checked from
# outside the program with Wine's reg: what the program writes reg reads, what
# reg writes the program reads, and a value never written reads as empty.
#   registry_roundtrip.sh STORE_TOOL_EXE
set -euo pipefail
tool=$1
key="Tavimo-test-$$-http--127.0.0.1-Updates-Tavimo-appcast.xml"
regkey="HKCU\\Software\\$key"
fail() { echo "FAIL: $*" >&2; wine reg delete "$regkey" /f >/dev/null 2>&1 || true; exit 1; }
cleanup() { wine reg delete "$regkey" /f >/dev/null 2>&1 || true; }
trap cleanup EXIT

[[ $(wine "$tool" load "$key" LastUpdateVersion | tr -d '\r') == "<empty>" ]] ||
    fail "a value never written does not read as empty"

wine "$tool" save "$key" LastUpdateVersion 1.2.3
query=$(wine reg query "$regkey" /v LastUpdateVersion | tr -d '\r')
echo "$query"
grep -Eq 'LastUpdateVersion\s+REG_SZ\s+1\.2\.3$' <<<"$query" ||
    fail "reg does not read what the program wrote"

wine reg add "$regkey" /v SecondLaunchFlag /t REG_SZ /d true /f >/dev/null
[[ $(wine "$tool" load "$key" SecondLaunchFlag | tr -d '\r') == "true" ]] ||
    fail "the program does not read what reg wrote"
echo "PASS"
