#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# What Windows reads from the shipped files themselves, read back from the
# built files: every program in dist/ has the application icon at every size,
# its version resource (printed as Explorer's Properties > Details shows it)
# and exactly one manifest (per-monitor DPI awareness, no elevation); the
# installer and the uninstaller have the icon and the version. When signing is
# set up (sign.sh), every program and library in dist/, the installer and the
# uninstaller carry a valid Authenticode signature, a changed file fails
# verification, and the password is never on a command line; when it is not,
# nothing is signed.
#   tools/windows/check-files.sh BUILD_DIR [UNINSTALLER]
# UNINSTALLER: an uninstall.exe the installer wrote (check-installer.sh passes
# the installed one). Env: TAVIMO_SIGN_CA (the certificate authority to trust,
# PEM; osslsigncode's default list when unset), TAVIMO_SIGN_TSA_CA (the time
# stamps' authority, when time-stamped), and sign.sh's variables.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build_dir=$(cd "$1" && pwd)
uninstaller=${2:-}
dist=$build_dir/dist
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
say() { echo "=== $*"; }
read_resource() { python3 "$here/read-resource.py" "$@"; }

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
version_numbers=$(awk -F. '{ printf "%d.%d.%d.%d", $1, $2, $3, $4 }' <<<"$version.0.0.0")
installer=$build_dir/TavimoSetup-$version.exe
[[ -f $installer ]] || fail "no $installer: run installer.sh first"
mapfile -t programs < <(find "$dist" -maxdepth 1 -name '*.exe' | sort)
((${#programs[@]})) || fail "no program in $dist"

# expect FILE WHAT TEXT PATTERN: TEXT (read from FILE) matches PATTERN (grep -E);
# expect_line FILE WHAT TEXT LINE: TEXT has the line LINE.
expect() { grep -qE -- "$4" <<<"$3" || { echo "$3" >&2; fail "$(basename "$1"): $2"; }; }
expect_line() { grep -qxF -- "$4" <<<"$3" || { echo "$3" >&2; fail "$(basename "$1"): $2"; }; }

# The icon group's images: every size Windows asks for, 256 px as PNG.
check_icon() {
    local file=$1 group groups images
    groups=$(wrestool -l --type=14 "$file" | sed -n "s/.*--name=\([^ ]*\) .*/\1/p")
    [[ -n $groups ]] || fail "$(basename "$file"): no icon"
    # Explorer shows the first group (names before numbers): that one counts.
    group=$(head -1 <<<"$groups" | tr -d "'")
    images=$(wrestool -x --type=14 --name="$group" "$file" | read_resource icon | tr '\n' ' ')
    [[ $images == "16x16 bitmap 20x20 bitmap 24x24 bitmap 32x32 bitmap 40x40 bitmap 48x48 bitmap 64x64 bitmap 128x128 bitmap 256x256 png " ]] ||
        fail "$(basename "$file"): icon $group has $images"
    echo "icon $group: $images"
}

# The version resource's strings, printed; the product and its version checked.
check_version() {
    local file=$1 strings
    strings=$(wrestool -x --raw --type=16 "$file" | read_resource version) ||
        fail "$(basename "$file"): no version resource"
    sed 's/^/    /' <<<"$strings"
    expect_line "$file" "product name" "$strings" "ProductName: Tavimo"
    expect_line "$file" "product version" "$strings" "ProductVersion: $version"
    expect_line "$file" "file version" "$strings" "FileVersion: $version"
    expect_line "$file" "version numbers" "$strings" "FileVersion#: $version_numbers"
    expect_line "$file" "company" "$strings" "CompanyName: $(cache_value TAVIMO_DEVELOPER_NAME)"
    expect_line "$file" "copyright" "$strings" "LegalCopyright: $(cache_value TAVIMO_COPYRIGHT)"
}

for program in "${programs[@]}"; do
    name=$(basename "$program")
    say "$name"
    check_icon "$program"
    check_version "$program"
    strings=$(wrestool -x --raw --type=16 "$program" | read_resource version)
    expect_line "$program" "original file name" "$strings" "OriginalFilename: $name"
    expect_line "$program" "internal name" "$strings" "InternalName: ${name%.exe}"
    expect "$program" "description" "$strings" "^FileDescription: .+"
    manifests=$(wrestool -l --type=24 "$program")
    [[ $(wc -l <<<"$manifests") == 1 && -n $manifests ]] || fail "$name: manifests: ${manifests:-none}"
    manifest=$(wrestool -x --raw --type=24 "$program")
    expect "$program" "PerMonitorV2" "$manifest" '<dpiAwareness[^>]*>PerMonitorV2</dpiAwareness>'
    expect "$program" "dpiAware" "$manifest" '<dpiAware [^>]*>true/pm</dpiAware>'
    expect "$program" "asInvoker" "$manifest" '<requestedExecutionLevel level="asInvoker"'
    expect "$program" "Windows 10" "$manifest" '<supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"/>'
    echo "manifest: PerMonitorV2 (true/pm before), asInvoker, Windows 10 and 11"
done

setups=("$installer")
[[ -n $uninstaller ]] && setups+=("$uninstaller")
for setup in "${setups[@]}"; do
    say "$(basename "$setup")"
    check_icon "$setup"
    check_version "$setup"
done

# --- signatures ---------------------------------------------------------------
signing=$(bash "$here/sign.sh" --enabled)
mapfile -t shipped < <(find "$dist" -name '*.exe' -o -name '*.dll' | sort)
shipped+=("${setups[@]}")
if [[ $signing == no ]]; then
    say "signing is not set up: nothing is signed"
    for file in "${shipped[@]}"; do
        osslsigncode extract-signature -in "$file" -out "$work/signature" >/dev/null 2>&1 &&
            fail "$file is signed"
        rm -f "$work/signature"
    done
    echo "PASS: files"
    exit 0
fi

trust=()
[[ -n ${TAVIMO_SIGN_CA:-} ]] && trust+=(-CAfile "$TAVIMO_SIGN_CA")
[[ -n ${TAVIMO_SIGN_TSA_CA:-} ]] && trust+=(-TSA-CAfile "$TAVIMO_SIGN_TSA_CA")
verify() { osslsigncode verify "${trust[@]}" -in "$1" >"$work/verify.log" 2>&1; }

say "signatures of ${#shipped[@]} files"
for file in "${shipped[@]}"; do
    verify "$file" || { cat "$work/verify.log" >&2; fail "$file: no valid signature"; }
    grep -q '^	Text description: Tavimo$' "$work/verify.log" || fail "$file: signed without the program's name"
done
say "osslsigncode verify $(basename "${programs[0]}")"
verify "${programs[0]}"
grep -E 'Message digest algorithm|Subject:|Issuer :|description:|Timestamp|Signature verification|Succeeded' \
    "$work/verify.log"

say "a signed file changed afterwards fails verification"
cp "${programs[0]}" "$work/changed.exe"
size=$(stat -c %s "$work/changed.exe")
printf '\x5a' | dd of="$work/changed.exe" bs=1 seek=$((size / 2)) conv=notrunc status=none
cmp -s "${programs[0]}" "$work/changed.exe" &&
    printf '\xa5' | dd of="$work/changed.exe" bs=1 seek=$((size / 2)) conv=notrunc status=none
verify "$work/changed.exe" && fail "a changed file passed verification"
grep -q 'MISMATCH' "$work/verify.log" || { cat "$work/verify.log" >&2; fail "no digest mismatch reported"; }
echo "digest mismatch: verification failed"

say "sign.sh: the password on no command line, in no output"
# A stand-in osslsigncode before the real one records its arguments.
mkdir -p "$work/path"
cat >"$work/path/osslsigncode" <<STANDIN
#!/usr/bin/env bash
printf '%s\n' "\$@" >"$work/arguments"
for ((i = 1; i < \$#; i++)); do
    [[ \${!i} == -readpass ]] && j=\$((i + 1)) && stat -c %a "\${!j}" >"$work/password-mode"
done
exec $(command -v osslsigncode) "\$@"
STANDIN
chmod +x "$work/path/osslsigncode"
cp "${programs[0]}" "$work/resigned.exe"
PATH=$work/path:$PATH bash "$here/sign.sh" "$work/resigned.exe" >"$work/sign.log" 2>&1
grep -qF -- "$TAVIMO_SIGN_PASSWORD" "$work/arguments" && fail "the password was on osslsigncode's command line"
grep -qF -- "$TAVIMO_SIGN_PASSWORD" "$work/sign.log" && fail "sign.sh printed the password"
grep -qx -- -readpass "$work/arguments" || fail "no -readpass"
[[ $(<"$work/password-mode") == 600 ]] || fail "the password file was readable by others"
grep -qx -- sha256 "$work/arguments" || fail "not SHA-256"
verify "$work/resigned.exe" || fail "sign.sh's file does not verify"
echo "osslsigncode $(grep -x -- '-[a-z0-9]*' "$work/arguments" | tr '\n' ' ')(password file mode 600)"

say "sign.sh: signing set up by half fails"
for half in TAVIMO_SIGN_PKCS12 TAVIMO_SIGN_PASSWORD; do
    if env "$half=" bash "$here/sign.sh" "$work/resigned.exe" 2>"$work/half.log"; then
        fail "sign.sh signed without $half"
    fi
    grep -q "needs both" "$work/half.log" || fail "no reason given without $half"
done
cat "$work/half.log"
echo "PASS: files"
