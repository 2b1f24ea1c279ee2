#!/usr/bin/env bash
# Builds the engine's libFuzzer target with clang in build-engine-fuzz and runs it for
# <seconds> (default 30) on a seed corpus made from the generated fixtures (and the shared
# module samples when present). Exits non-zero when the fuzzer finds a crash, leak or hang.
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-engine-fuzz

cmake -S "$root/tools/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target engine_fuzz

fixtures=$build/fixtures
if [[ ! -f $fixtures/manifest.json || $root/tools/fixtures/make_fixtures.py -nt $fixtures/manifest.json ]]; then
    python3 "$root/tools/fixtures/make_fixtures.py" "$fixtures" >/dev/null
fi
seeds=$build/seeds
corpus=$build/corpus
rm -rf "$seeds"
mkdir -p "$seeds" "$corpus"
find "$fixtures" -maxdepth 1 -type f ! -name manifest.json -exec cp {} "$seeds/" \;
shared=${ZOLVA_SHARED_FIXTURES:-$root/../shared/fixtures}
if [[ -d $shared ]]; then
    find "$shared" -maxdepth 1 -type f \( -iname '*.mo3' -o -iname '*.mtm' \) -exec cp {} "$seeds/" \;
fi

log=$build/fuzz.log
if "$build/engine_fuzz" "$corpus" "$seeds" -max_total_time="$seconds" -max_len=1100000 \
    -timeout=30 -rss_limit_mb=3072 -artifact_prefix="$build/" -print_final_stats=1 \
    >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^Done' "$log" || true
    echo "engine fuzz: no crash in ${seconds} s"
else
    status=$?
    tail -n 60 "$log"
    echo "engine fuzz: FAILED (exit $status); the input is saved in $build" >&2
    exit "$status"
fi
