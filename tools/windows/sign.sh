#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Authenticode-signs Windows program files (PE: .exe, .dll) in place with
# osslsigncode: SHA-256 digests, the program's name and web address, and an
# RFC 3161 time stamp when a time-stamp server is named.
#   sign.sh [--url URL] FILE...   sign the FILEs (URL: the program's web page)
#   sign.sh --enabled             print "yes" when signing is set up, "no" when
#                                 it is not; fail when it is set up by half
# Env: TAVIMO_SIGN_PKCS12 (the PKCS#12 file holding the signing certificate,
# its chain and its private key) and TAVIMO_SIGN_PASSWORD (the file's
# password): both, or neither (then nothing is signed). The password goes to
# osslsigncode through a private temporary file, never on a command line.
# TAVIMO_SIGN_TIMESTAMP_URL: a time-stamp server (optional).
set -euo pipefail

enabled() {
    local have_file=0 have_password=0
    [[ -n ${TAVIMO_SIGN_PKCS12:-} ]] && have_file=1
    [[ -n ${TAVIMO_SIGN_PASSWORD:-} ]] && have_password=1
    if ((have_file != have_password)); then
        echo "sign.sh: signing needs both TAVIMO_SIGN_PKCS12 and TAVIMO_SIGN_PASSWORD;" \
            "only $( ((have_file)) && echo TAVIMO_SIGN_PKCS12 || echo TAVIMO_SIGN_PASSWORD) is set" >&2
        return 2
    fi
    ((have_file))
}

if [[ ${1:-} == --enabled ]]; then
    status=0
    enabled || status=$?
    case $status in
    0) echo yes ;;
    1) echo no ;;
    *) exit "$status" ;;
    esac
    exit 0
fi

url=""
if [[ ${1:-} == --url ]]; then
    url=$2
    shift 2
fi
[[ $# -ge 1 ]] || { echo "usage: sign.sh [--url URL] FILE... | sign.sh --enabled" >&2; exit 2; }
status=0
enabled || status=$?
if ((status == 1)); then
    echo "sign.sh: nothing to sign with: set TAVIMO_SIGN_PKCS12 and TAVIMO_SIGN_PASSWORD" >&2
    exit 2
fi
((status == 0)) || exit "$status"
[[ -r $TAVIMO_SIGN_PKCS12 ]] || { echo "sign.sh: cannot read $TAVIMO_SIGN_PKCS12" >&2; exit 1; }

work=$(umask 077 && mktemp -d)
trap 'rm -rf "$work"' EXIT
# printf is the shell's own: the password shows in no process's arguments.
(umask 077 && printf '%s' "$TAVIMO_SIGN_PASSWORD" >"$work/password")

options=(-pkcs12 "$TAVIMO_SIGN_PKCS12" -readpass "$work/password" -h sha256 -n Tavimo)
[[ -n $url ]] && options+=(-i "$url")
[[ -n ${TAVIMO_SIGN_TIMESTAMP_URL:-} ]] && options+=(-ts "$TAVIMO_SIGN_TIMESTAMP_URL")

for file in "$@"; do
    # osslsigncode writes a new file; it replaces the old one once complete,
    # keeping its mode.
    signed=$work/signed
    if ! osslsigncode sign "${options[@]}" -in "$file" -out "$signed" >"$work/log" 2>&1; then
        cat "$work/log" >&2
        echo "sign.sh: signing $file failed" >&2
        exit 1
    fi
    chmod --reference="$file" "$signed"
    mv -f "$signed" "$file"
    echo "signed: $file"
done
