#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the ordinary build and
# in the address + undefined-behaviour sanitizer build, with short fuzzing runs of the engine and
# of the readers of outside text between them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
./tools/install-deps.sh
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" --timeout 900
}

echo "== ordinary build =="
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== fuzzing (libFuzzer, clang) =="
./tools/fuzz/run_fuzz.sh --ci
echo "== sanitizer build (address, undefined) =="
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DZOLVA_SANITIZE=ON
