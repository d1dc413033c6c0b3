# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Sourced by the installer's tests: small installers made from the real
# tools/windows/tavimo.nsi, whose payload is a stand-in tavimo.exe and a file
# version.txt that says which version is installed, into a folder of the
# test's own ($dir, $win_dir), and the real tavimo.exe started and ended.
# Needs: $work (a temporary folder), $nsi, $appid.

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavimo'
fail() { echo "FAIL: $*" >&2; exit 1; }
registered() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_SZ *//p"; }
installed() { cat "$dir/version.txt" 2>/dev/null || echo none; }

# make_installer VERSION STAND_IN.exe: $work/setup-VERSION.exe
make_installer() {
    local version=$1 dist=$work/dist-$1
    mkdir -p "$dist"
    cp "$2" "$dist/tavimo.exe"
    echo "$version" >"$dist/version.txt"
    printf '  Delete "$INSTDIR\\%s"\n' tavimo.exe version.txt >"$dist.nsh"
    makensis -V2 -DVERSION="$version" -DDIST="$dist" -DOUTFILE="$work/setup-$version.exe" \
        -DPUBLISHER=Tests -DFILELIST="$dist.nsh" -DAPPID="$appid" "$nsi" >/dev/null ||
        fail "makensis could not make version $version"
}

# The installers' own folder, and no Tavimo registered from an earlier run.
dir=$work/installed
mkdir -p "$dir"
win_dir=$(winepath -w "$dir")
wine reg delete "$key" /f >/dev/null 2>&1 || true

# start_tavimo TAVIMO.exe: runs it until its main window is shown ($tavimo).
start_tavimo() {
    local log=$work/tavimo-$RANDOM.log
    WINEQT_QPA_PLATFORM=windows WINEQT_FORCE_STDERR_LOGGING=1 \
        WINEQT_LOGGING_RULES=tavimo.startup.debug=true wine "$1" 2>"$log" &
    tavimo=$!
    for _ in $(seq 600); do
        grep -q "main window shown" "$log" && return 0
        kill -0 "$tavimo" 2>/dev/null || break
        sleep 0.1
    done
    cat "$log" >&2
    fail "tavimo.exe showed no window"
}

# end_tavimo SESSION_END.exe: ends it as the end of the session does; a bounded wait.
end_tavimo() {
    wine "$1" "Tavimo X" || fail "tavimo.exe did not agree to end"
    for _ in $(seq 600); do
        kill -0 "$tavimo" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$tavimo" 2>/dev/null && fail "tavimo.exe did not end"
    wait "$tavimo" || true
    tavimo=""
}
