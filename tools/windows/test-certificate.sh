#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Makes a throwaway code-signing certificate for the checks, never for a
# release: a certificate authority of its own and a signing certificate it
# issued (extended key usage codeSigning), into DIR (made private):
#   tools/windows/test-certificate.sh DIR
# DIR/ca.pem       the authority's certificate, which verifiers are told to trust
# DIR/signer.p12   the signing certificate, its key and the chain, in PKCS#12
# DIR/password     signer.p12's password (random)
set -euo pipefail
[[ $# -eq 1 ]] || { echo "usage: test-certificate.sh DIR" >&2; exit 2; }
dir=$1
umask 077
mkdir -p "$dir"
chmod 700 "$dir"
cd "$dir"
openssl rand -hex 16 >password

openssl req -x509 -newkey rsa:3072 -nodes -sha256 -days 30 -keyout ca.key -out ca.pem \
    -subj "/O=Tavimo test/CN=Tavimo test CA" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
openssl req -newkey rsa:3072 -nodes -sha256 -keyout signer.key -out signer.csr \
    -subj "/O=Tavimo test/CN=Tavimo test code signing" 2>/dev/null
cat >signer.ext <<'EXT'
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=codeSigning
subjectKeyIdentifier=hash
authorityKeyIdentifier=keyid
EXT
openssl x509 -req -in signer.csr -CA ca.pem -CAkey ca.key -CAcreateserial -sha256 -days 30 \
    -extfile signer.ext -out signer.pem 2>/dev/null
openssl pkcs12 -export -inkey signer.key -in signer.pem -certfile ca.pem \
    -name "Tavimo test code signing" -passout file:password -out signer.p12
rm -f ca.key signer.key signer.csr signer.ext ca.srl
