#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the ordinary build and
# in the address + undefined-behaviour sanitizer build, with short fuzzing runs of the engine and
# of the readers of outside text between them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./tools/install-deps.sh
jobs=$(nproc)

# Line tables are all that a failing test's backtrace needs; full debug information makes every
# object several times larger and the two builds a few minutes longer.
line_tables=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1")

# run_suite <build dir> <cmake options>... [-- <ctest options>...]
run_suite() {
    local dir=$1 cmake_options=() ctest_options=()
    shift
    while [[ $# -gt 0 && $1 != -- ]]; do
        cmake_options+=("$1")
        shift
    done
    [[ $# -gt 0 ]] && shift
    ctest_options=("$@")
    cmake -S . -B "$dir" -G Ninja "${line_tables[@]}" "${cmake_options[@]}" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" --timeout 900 \
        "${ctest_options[@]}"
}

echo "== ordinary build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo -- -LE '^sanitizer-build$'
echo "== fuzzing (libFuzzer, clang) =="
./tools/fuzz/run_fuzz.sh --ci
echo "== sanitizer build (address, undefined) =="
# The sanitizers watch our C++; the checks that run Python generators and the packaging tools
# over the same files (packaging, fixture manifest, art regeneration), and the real-desktop
# checks one build is enough for, ran in the ordinary build.
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DZOLVA_SANITIZE=ON -DZOLVA_PRECOMPILED_HEADERS=ON \
    -- -LE '^(packaging|tools|ordinary-build)$' -E '^ArtSourcesTest[.]'

