#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Builds the Debian source package and the binary packages (tavimo and
# tavimo-data) with `dpkg-buildpackage -us -uc`, as a distribution would, and
# runs lintian on all of them. The build runs in a clean copy of the checkout
# (its tracked files and the untracked ones git does not ignore, so build
# folders never reach the source package), because dpkg-buildpackage packs the
# whole folder and writes its results beside it; they are then moved to
# OUT-DIR (default build-deb/), which holds nothing else afterwards:
#   tavimo_<version>.dsc, tavimo_<version>.tar.xz, tavimo_<version>_<arch>.deb,
#   tavimo-data_<version>_all.deb, tavimo-dbgsym_..., .buildinfo, .changes
# Fails when lintian (--pedantic, with notes) reports any tag but an
# experimental one: errors and warnings are faults, and a note or a pedantic
# tag is either fixed or overridden with its reason in debian/.
#   make-deb.sh [OUT-DIR]
# Extra options for dpkg-buildpackage may be given in DPKG_BUILDPACKAGE_OPTIONS
# (e.g. "-j8"); DEB_BUILD_OPTIONS is passed on as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "${1:-$root/build-deb}")
version=$(cd "$root" && dpkg-parsechangelog -S Version)
start=$(date +%s)

work=$(mktemp -d "${TMPDIR:-/tmp}/tavimo-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
src=$work/tavimo-$version
bash "$root/tools/export-source.sh" "$src"

# shellcheck disable=SC2086 # the options are words
(cd "$src" && dpkg-buildpackage -us -uc ${DPKG_BUILDPACKAGE_OPTIONS:-}) >"$work/build.log" 2>&1 ||
    { tail -40 "$work/build.log"; echo "dpkg-buildpackage failed (log above)" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
find "$work" -maxdepth 1 -type f ! -name build.log -exec mv -t "$out" {} +
cp "$work/build.log" "$out/build.log"
echo "built in $(( $(date +%s) - start )) s, in $out:"
(cd "$out" && ls -l --time-style=+ -- *.dsc *.tar.* *.deb *.changes | awk '{print "  " $5 "\t" $NF}')
for deb in "$out"/*.deb; do
    dpkg-deb --field "$deb" Package Version Architecture Depends Recommends | sed 's/^/  /'
done

changes=$(ls "$out"/*.changes)
dsc=$(ls "$out"/*.dsc)
debs=("$out"/tavimo_*.deb "$out"/tavimo-data_*.deb)
report=$(lintian --pedantic -I --tag-display-limit 0 --fail-on error,warning,info,pedantic "$dsc" "$changes" "${debs[@]}") ||
    { echo "$report"; echo "lintian: tags to fix or to override (above)" >&2; exit 1; }
[ -z "$report" ] || echo "$report"
echo "lintian --pedantic -I: no errors, warnings, notes or pedantic tags"
