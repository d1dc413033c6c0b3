#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Builds Tavimo for 64-bit Windows on Debian, from Debian's packages alone:
#   tools/windows/build.sh BUILD_DIR [-DNAME=VALUE ...]
# installs what it needs, builds the Windows libraries into the cache
# (tools/windows/deps.sh) unless they are there, cross-builds Tavimo with the
# given build values, puts every library and plugin the programs load beside
# them in BUILD_DIR/bin (so the tests run under Wine with nothing else) and
# leaves BUILD_DIR/dist/: tavimo.exe with everything it loads. With
# TAVIMO_SIGN_PKCS12 and TAVIMO_SIGN_PASSWORD set, every program and library in
# dist/ is Authenticode-signed (sign.sh); with neither, nothing is.
# Env: JOBS (default: the number of processors), TAVIMO_WINDOWS_CACHE,
# TAVIMO_SIGN_PKCS12, TAVIMO_SIGN_PASSWORD, TAVIMO_SIGN_TIMESTAMP_URL.
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: build.sh BUILD_DIR [-DNAME=VALUE ...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build_dir=$(mkdir -p "$1" && cd "$1" && pwd)
shift
JOBS=${JOBS:-$(nproc)}
export JOBS
# Signing set up by half fails here, before the long build.
signing=$(bash "$here/sign.sh" --enabled)

bash "$here/deps.sh"
cache=$(bash "$here/deps.sh" prefix)
qt=$cache/qt6-mingw
deps=$cache/deps-mingw
triplet=x86_64-w64-mingw32

echo "=== $(date +%T) configuring in $build_dir"
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DTAVIMO_BUILD_TESTS=ON -DTAVIMO_BUILD_BENCH=OFF \
    "$@"
echo "=== $(date +%T) building"
cmake --build "$build_dir" -j"$JOBS"

bin=$build_dir/bin
# Where the DLLs of the programs are found: the cross Qt, the other Windows
# libraries, the compiler's runtime and mingw's own.
gcc_runtime=$(dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)")
search=("$qt/bin" "$deps/bin" "$gcc_runtime" "/usr/$triplet/lib" "/usr/$triplet/bin")

# The DLLs a Windows program or library names that are not the system's own.
imports() { $triplet-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
find_dll() {
    local dir
    for dir in "${search[@]}"; do
        [[ -f $dir/$1 ]] && { echo "$dir/$1"; return 0; }
    done
    return 1
}
# copy_with_imports DEST FILE...: the files and, transitively, the DLLs they
# import that are found above (system DLLs are not), into DEST.
copy_with_imports() {
    local dest=$1; shift
    local queue=("$@") file name dll
    while ((${#queue[@]})); do
        file=${queue[0]}; queue=("${queue[@]:1}")
        while read -r name; do
            [[ -e $dest/$name ]] && continue
            dll=$(find_dll "$name") || continue
            cp -u "$dll" "$dest/$name"
            queue+=("$dest/$name")
        done < <(imports "$file")
    done
}

# The plugins Tavimo loads: the Windows platform (and offscreen, for tests),
# the native styles, image formats, Media Foundation for its sounds, Schannel
# for HTTPS and the network information backend.
plugins=(platforms/qwindows.dll platforms/qoffscreen.dll styles imageformats
         multimedia tls/qschannelbackend.dll networkinformation)

deploy() {
    local dest=$1; shift
    mkdir -p "$dest/plugins"
    local p
    for p in "${plugins[@]}"; do
        [[ -e $qt/plugins/$p ]] || continue
        mkdir -p "$dest/plugins/$(dirname "$p")"
        cp -ru "$qt/plugins/$p" "$dest/plugins/$(dirname "$p")/"
    done
    # Qt finds its plugins and its own translations beside the program.
    printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$dest/qt.conf"
    mkdir -p "$dest/translations"
    cp -u /usr/share/qt6/translations/qtbase_{de,fr}.qm "$dest/translations/" 2>/dev/null || true
    local programs=("$@")
    mapfile -t -O ${#programs[@]} programs < <(find "$dest/plugins" -name '*.dll')
    copy_with_imports "$dest" "${programs[@]}"
}

echo "=== $(date +%T) the libraries and plugins beside the programs in $bin"
deploy "$bin" "$bin"/*.exe
# The audio stack's module, which the programs load at their first sound (it
# is not among their imports), beside them with what it imports.
sound_module=tavimo-sound.dll
copy_with_imports "$bin" "$bin/$sound_module"

echo "=== $(date +%T) dist/"
dist=$build_dir/dist
rm -rf "$dist"
mkdir -p "$dist"
cp "$bin/tavimo.exe" "$dist/"
cp -r "$bin/resources" "$bin/translations" "$dist/"
deploy "$dist" "$dist/tavimo.exe"
cp "$bin/$sound_module" "$dist/"
copy_with_imports "$dist" "$dist/$sound_module"
# The update helper, which the program starts for each job of the updater,
# with the libraries only it loads (curl, libxml2, libsodium).
if [[ -f $bin/tavimo-update.exe ]]; then
    cp "$bin/tavimo-update.exe" "$dist/"
    copy_with_imports "$dist" "$dist/tavimo-update.exe"
fi
$triplet-strip --strip-unneeded "$dist"/*.exe "$dist"/*.dll
find "$dist/plugins" -name '*.dll' -exec $triplet-strip --strip-unneeded {} +
if [[ $signing == yes ]]; then
    echo "=== $(date +%T) signing the programs and libraries in dist/"
    web_host=$(sed -n 's/^TAVIMO_WEB_HOST:STRING=//p' "$build_dir/CMakeCache.txt")
    mapfile -t pe_files < <(find "$dist" -name '*.exe' -o -name '*.dll' | sort)
    bash "$here/sign.sh" --url "https://$web_host/MoreSoftware/Tavimo/Tavimo.html" \
        "${pe_files[@]}" >/dev/null
fi
echo "=== $(date +%T) done: $dist ($(du -sh "$dist" | cut -f1))"
