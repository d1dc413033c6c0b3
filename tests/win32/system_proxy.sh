#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# The proxy of the user's Internet settings, set with Wine's reg as a user
# would set it, and a real proxy (tinyproxy) on 127.0.0.1 that must see the
# feed request. Among other entries, only the http one counts.
#   system_proxy.sh TST_WINDOWSUPDATE_EXE
set -euo pipefail
test_exe=$1
dir=$(mktemp -d)
settings='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
cleanup() {
    wine reg add "$settings" /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
    wine reg delete "$settings" /v ProxyServer /f >/dev/null 2>&1 || true
    [[ -f $dir/pid ]] && kill "$(cat "$dir/pid")" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
cat >"$dir/tinyproxy.conf" <<CONF
Port $port
Listen 127.0.0.1
Allow 127.0.0.1
Timeout 30
LogFile "$dir/tinyproxy.log"
LogLevel Info
PidFile "$dir/tinyproxy.pid"
CONF
tinyproxy -d -c "$dir/tinyproxy.conf" &
echo $! >"$dir/pid"
for _ in $(seq 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.1
done

wine reg add "$settings" /v ProxyEnable /t REG_DWORD /d 1 /f >/dev/null
wine reg add "$settings" /v ProxyServer /t REG_SZ /d "ftp=127.0.0.1:1 http=127.0.0.1:$port" /f >/dev/null

TAVIMO_TEST_SYSTEM_PROXY="$(winepath -w "$dir/url")" wine "$test_exe" -o -,tap fetchesTheFeedThroughTheSystemProxy
url=$(cat "$dir/url")
grep -F "GET $url HTTP/1.1" "$dir/tinyproxy.log" || {
    echo "FAIL: the proxy did not see GET $url" >&2
    cat "$dir/tinyproxy.log" >&2
    exit 1
}
echo PASS
