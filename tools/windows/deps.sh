#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: © 2026 Orvane Software
# Builds what the Windows build of Tavimo links and ships, from Debian's own
# packages and source packages only: Qt 6 (qtbase, qtmultimedia), libsodium,
# libxml2 and libcurl cross-compiled for x86_64-w64-mingw32, with the host tools (moc, rcc,
# uic, lrelease, qsb) taken from Debian's installed Qt.
#
#   deps.sh            install the Debian packages, then build what is missing
#   deps.sh packages   only install the Debian packages
#   deps.sh prefix     print the cache folder (for the other scripts)
#
# The results go to a cache outside the repository, at a fixed absolute path
# ($TAVIMO_WINDOWS_CACHE, default /var/cache/tavimo-windows): Qt's CMake files,
# .prl and .pc files name it, so keep or restore the cache at the same place.
# Each step leaves a stamp holding a hash of its recipe (this script's common
# part, the step's own function, and the stamps of the steps before it): a
# step runs again when its recipe or an earlier one changes, and is skipped
# otherwise. A changed Qt recipe starts from an empty cache.
#
# One more Debian source package is one more dep_NAME function below (see
# dep_libsodium, dep_libxml2: autotools_dep does the work) and one more name
# in STEPS.
#
# Env: JOBS (default: the number of processors), TAVIMO_WINDOWS_CACHE.
set -euo pipefail

CACHE=${TAVIMO_WINDOWS_CACHE:-/var/cache/tavimo-windows}
JOBS=${JOBS:-$(nproc)}
STEPS=(qtbase qtmultimedia libsodium libxml2 curl)

TRIPLET=x86_64-w64-mingw32
QT=$CACHE/qt6-mingw          # the cross Qt: DLLs, plugins, headers, CMake packages
DEPS=$CACHE/deps-mingw       # other libraries for Windows
CASEFIX=$CACHE/mingw-case-fix
TOOLCHAIN=$CACHE/mingw-toolchain.cmake
SRC=$CACHE/src
BLD=$CACHE/build
LOGS=$CACHE/logs
STAMPS=$CACHE/stamps
MINGW_LIB=/usr/$TRIPLET/lib

say() { echo "=== $(date +%T) $*"; }
as_root() { if [[ $(id -u) == 0 ]]; then "$@"; else sudo "$@"; fi; }

# --- Debian packages ----------------------------------------------------------
packages=(
    # the cross compiler with posix threads (Qt needs them)
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
    # host tools of Debian's Qt 6, used by the cross build
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-shader-baker qt6-shadertools-dev
    # building the sources
    cmake ninja-build dpkg-dev autoconf automake libtool pkg-config make
    # running and testing the result, the installer
    wine wine64 xvfb xauth nsis tinyproxy pulseaudio pulseaudio-utils
)
# Shipped as they are, no part of the libraries' recipe: Qt's own texts in
# German and French.
shipped_packages=(qt6-translations-l10n)
# For the tests only, no part of the recipe either: the fonts the offscreen
# platform draws with, and xdotool, which drives the installer's pages.
test_packages=(fonts-dejavu-core xdotool)

ensure_deb_src() {
    # apt-get source needs a deb-src entry for Debian's archive.
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return 0
    fi
    say "adding deb-src for Debian's archive"
    as_root tee /etc/apt/sources.list.d/tavimo-debian-src.sources >/dev/null <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    as_root apt-get update -qq
}

install_packages() {
    local missing=() p
    for p in "${packages[@]}" "${shipped_packages[@]}" "${test_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    if ((${#missing[@]})); then
        say "apt-get install ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
            "${missing[@]}"
    fi
    ensure_deb_src
}

# --- helpers ------------------------------------------------------------------
# run LOG CMD...: CMD's output goes to $LOGS/LOG; on failure its end is shown.
run() {
    local log=$1; shift
    if ! "$@" >"$LOGS/$log" 2>&1; then
        echo "FAILED: $* (see $LOGS/$log)" >&2
        tail -40 "$LOGS/$log" >&2
        exit 1
    fi
}

# source_of PACKAGE: unpacks Debian's source package once, prints its folder.
source_of() {
    local pkg=$1 dir
    mkdir -p "$SRC/$pkg"
    dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
    if [[ -z $dir ]]; then
        (cd "$SRC/$pkg" && run "source-$pkg.log" apt-get source -q "$pkg")
        dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -1)
    fi
    echo "$dir"
}

# autotools_dep SOURCE-PACKAGE BOOTSTRAP-COMMAND [CONFIGURE-ARGS...]: a fresh
# copy of the source, bootstrapped, configured for Windows into $DEPS, built
# and installed (shared libraries only).
autotools_dep() {
    local pkg=$1 bootstrap=$2; shift 2
    local src
    src=$(source_of "$pkg")
    rm -rf "$BLD/$pkg"
    cp -a "$src" "$BLD/$pkg"
    cd "$BLD/$pkg"
    run "$pkg-bootstrap.log" $bootstrap
    run "$pkg-configure.log" ./configure --host=$TRIPLET --prefix="$DEPS" \
        --disable-static --enable-shared "$@"
    run "$pkg-build.log" make -j"$JOBS"
    run "$pkg-install.log" make install
}

write_toolchain() {
    cat >"$TOOLCHAIN" <<TC
# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   $TRIPLET-gcc-posix)
set(CMAKE_CXX_COMPILER $TRIPLET-g++-posix)
set(CMAKE_RC_COMPILER  $TRIPLET-windres)
set(CMAKE_AR     /usr/bin/$TRIPLET-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/$TRIPLET-gcc-ranlib-posix CACHE FILEPATH "")
set(CMAKE_FIND_ROOT_PATH /usr/$TRIPLET $QT $DEPS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees only the Windows .pc files, never Debian's Linux ones.
set(ENV{PKG_CONFIG_LIBDIR} "$DEPS/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# add_test(NAME x COMMAND <target>) runs the .exe through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
TC
}

# --- the steps ----------------------------------------------------------------
dep_qtbase() {
    local s
    s=$(source_of qt6-base)
    # With Direct2D off, Qt 6.4.2's qwindows plugin still calls the DirectWrite
    # font database that QtGui then leaves out: guard the call.
    sed -i 's|^#if QT_CONFIG(directwrite3)$|#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d) // direct2d guard|' \
        "$s/src/plugins/platforms/windows/qwindowsintegration.cpp"
    rm -rf "$BLD/qtbase"
    # Qt's bundled libraries only (no Linux .pc file may leak in). Debian's
    # +dfsg source lacks wintab and sqlite: no tablet events, no SQL.
    # Schannel serves TLS. Concurrent stays: qtmultimedia's plugin needs it.
    # Only what the program and its tests load is built: no D-Bus (Windows has
    # no session bus), no Qt XML, print support, OpenGL or PDF, and of the
    # image formats only PNG and ICO (the sounds' pictures and the icons).
    run qtbase-configure.log cmake -G Ninja -S "$s" -B "$BLD/qtbase" \
        -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_INSTALL_PREFIX="$QT" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_pkg_config=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_androiddeployqt=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_dbus_linked=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_doubleconversion=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_pdf=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    run qtbase-build.log ninja -C "$BLD/qtbase" -j"$JOBS"
    run qtbase-install.log cmake --install "$BLD/qtbase"
    rm -rf "$BLD/qtbase"
}

dep_qtmultimedia() {
    local s h
    s=$(source_of qt6-multimedia)
    # The Windows sources spell headers as Windows does (Mferror.h...); mingw's
    # are lower-case and Linux file names are case-sensitive.
    mkdir -p "$CASEFIX"
    for h in Dbt.h Functiondiscoverykeys_devpkey.h InitGuid.h Mferror.h Mfidl.h Mfreadwrite.h Wmcodecdsp.h; do
        ln -sfn "/usr/share/mingw-w64/include/${h,,}" "$CASEFIX/$h"
    done
    ln -sfn "$QT/include/QtCore/qurl.h" "$CASEFIX/QUrl.h"
    rm -rf "$BLD/qtmultimedia"
    # Media Foundation backend; FindWMF looks for Windows' spelling of the
    # mingw archives. ShaderTools: Debian's host package for qsb.
    run qtmultimedia-configure.log cmake -G Ninja -S "$s" -B "$BLD/qtmultimedia" \
        -DCMAKE_TOOLCHAIN_FILE="$QT/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DCMAKE_INSTALL_PREFIX="$QT" -DCMAKE_BUILD_TYPE=Release \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DFEATURE_ffmpeg=OFF -DFEATURE_spatialaudio=OFF \
        -DQt6ShaderTools_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6ShaderTools \
        -DWMF_MF_LIBRARY=$MINGW_LIB/libmf.a -DWMF_MFUUID_LIBRARY=$MINGW_LIB/libmfuuid.a \
        -DWMF_MFPLAT_LIBRARY=$MINGW_LIB/libmfplat.a -DWMF_MFCORE_LIBRARY=$MINGW_LIB/libmfcore.a \
        -DWMF_PROPSYS_LIBRARY=$MINGW_LIB/libpropsys.a \
        -DCMAKE_CXX_FLAGS="-I$CASEFIX"
    run qtmultimedia-build.log ninja -C "$BLD/qtmultimedia" -j"$JOBS"
    run qtmultimedia-install.log cmake --install "$BLD/qtmultimedia"
    rm -rf "$BLD/qtmultimedia"
}

dep_libsodium() {
    # Debian's source has no configure script. autogen.sh would fetch newer
    # config.guess and config.sub from the Internet: automake's serve.
    autotools_dep libsodium "env DO_NOT_UPDATE_CONFIG_SCRIPTS=1 ./autogen.sh"
}

dep_libxml2() {
    # Debian's patches leave Makefile.am newer than Makefile.in.
    autotools_dep libxml2 "autoreconf -fi" --without-python --without-iconv --without-icu \
        --without-lzma --without-zlib --without-http --without-ftp
}

dep_curl() {
    # The updater's transfers. Debian's source comes with the patches that
    # rename the library for its GnuTLS and NSS packages applied: take them
    # back out. TLS is Windows' own (Schannel), certificates from its store.
    curl_bootstrap() {
        patch -R -s -p1 <debian/patches/99_nss.patch
        patch -R -s -p1 <debian/patches/90_gnutls.patch
        autoreconf -fi
    }
    autotools_dep curl curl_bootstrap --with-schannel --without-openssl --without-libpsl \
        --without-brotli --without-zstd --without-libidn2 --without-nghttp2 --without-librtmp \
        --without-libssh2 --without-zlib --disable-ldap --disable-ldaps --disable-manual \
        --disable-docs
}

# --- the cache ----------------------------------------------------------------
# The common part of the recipe: everything in this file outside the dep_
# functions is hashed through the functions it defines plus the package list.
common_recipe() {
    declare -f write_toolchain autotools_dep source_of run
    printf '%s\n' "${packages[@]}" "$TRIPLET" "$CACHE"
}

build_all() {
    # The cache's place may be the system's (/var/cache): made by root, then
    # handed to whoever builds.
    if ! mkdir -p "$CACHE" 2>/dev/null; then
        as_root mkdir -p "$CACHE"
        as_root chown "$(id -u):$(id -g)" "$CACHE"
    fi
    mkdir -p "$CACHE" "$SRC" "$BLD" "$LOGS" "$STAMPS"
    local chain step hash
    chain=$(common_recipe | sha256sum | cut -c1-16)
    for step in "${STEPS[@]}"; do
        hash=$( { echo "$chain"; declare -f "dep_$step"; } | sha256sum | cut -c1-16)
        chain=$hash
        if [[ -f $STAMPS/$step && $(<"$STAMPS/$step") == "$hash" ]]; then
            say "$step: in the cache ($hash)"
            continue
        fi
        if [[ $step == "${STEPS[0]}" ]]; then
            # Everything else is built on Qt: start from nothing.
            rm -rf "$QT" "$DEPS" "$CASEFIX" "$STAMPS"
            mkdir -p "$STAMPS"
        fi
        # This step and all after it are built again.
        local later=0 s
        for s in "${STEPS[@]}"; do
            [[ $s == "$step" ]] && later=1
            ((later)) && rm -f "$STAMPS/$s"
        done
        write_toolchain
        say "$step: building ($hash, $JOBS jobs)"
        local t0=$SECONDS
        (set -e; "dep_$step")
        echo "$step: $((SECONDS - t0)) s" >>"$LOGS/times.txt"
        echo "$hash" >"$STAMPS/$step"
        say "$step: done in $((SECONDS - t0)) s"
    done
    write_toolchain
    say "dependencies ready in $CACHE ($(du -sh --exclude=src --exclude=build --exclude=logs "$CACHE" | cut -f1))"
}

case ${1:-all} in
    packages) install_packages ;;
    prefix) echo "$CACHE" ;;
    all) install_packages; build_all ;;
    *) echo "usage: deps.sh [all|packages|prefix]" >&2; exit 2 ;;
esac
