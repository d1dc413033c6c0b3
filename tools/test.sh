#!/usr/bin/env bash
# Builds Tavimo twice, normally and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite on both builds.
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh" all
jobs=$(nproc)

build_and_test() {
    local dir=$1
    shift
    echo "=== $dir: configure and build"
    cmake -S "$root" -B "$root/$dir" -G Ninja "$@" >/dev/null
    cmake --build "$root/$dir" -j "$jobs"
    echo "=== $dir: tests"
    (cd "$root/$dir" && ctest --output-on-failure -j "$jobs")
}

build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIMO_BUILD_TESTS=ON -DTAVIMO_BUILD_BENCH=ON
build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DTAVIMO_SANITIZE=ON -DTAVIMO_BUILD_TESTS=ON -DTAVIMO_BUILD_BENCH=OFF

# Fuzz targets of the parsers of outside input, built with clang's libFuzzer
# and run for a short, bounded time each.
if command -v clang++-14 >/dev/null && [ -n "$(ls "$root"/tests/fuzz/*.cpp 2>/dev/null)" ]; then
    build_and_test build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
        -DTAVIMO_BUILD_FUZZERS=ON -DTAVIMO_BUILD_TESTS=OFF -DTAVIMO_BUILD_BENCH=OFF
fi
