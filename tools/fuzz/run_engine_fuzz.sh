#!/usr/bin/env bash
# Builds the engine's libFuzzer target with clang in build-engine-fuzz and runs it for
# <seconds> (default 30) on a seed corpus made from the generated fixtures (and the shared
# module samples when present). Exits non-zero when the fuzzer finds a crash, leak or hang.
# --ci: first replays every saved input in tests/engine/data/, then a fixed seed and number of
# runs, so the same code always gets the same verdict.
set -euo pipefail
# 12000 runs take 86-99 s on our 2-core machines when nothing else runs, and about 250 s while
# other builds share the cores (measured with `time tools/fuzz/run_engine_fuzz.sh --ci`).
ci_runs=12000
mode=${1:-30}
root=$(cd "$(dirname "$0")/../.." && pwd)
if [[ $mode == --ci ]]; then
    limits=(-seed=1 -runs="$ci_runs")
    verdict="no crash in $ci_runs runs"
else
    limits=(-max_total_time="$mode")
    verdict="no crash in $mode s"
fi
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
[[ $mode == --ci ]] && rm -rf "$corpus"  # the same start every time
mkdir -p "$seeds" "$corpus"
find "$fixtures" -maxdepth 1 -type f ! -name manifest.json -exec cp {} "$seeds/" \;
shared=${ZOLVA_SHARED_FIXTURES:-$root/../shared/fixtures}
if [[ -d $shared ]]; then
    find "$shared" -maxdepth 1 -type f \( -iname '*.mo3' -o -iname '*.mtm' \) -exec cp {} "$seeds/" \;
fi

log=$build/fuzz.log
if [[ $mode == --ci ]]; then
    regressions=("$root"/tests/engine/data/*)
    if ! "$build/engine_fuzz" -timeout=30 -rss_limit_mb=3072 "${regressions[@]}" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "engine fuzz: a saved input in tests/engine/data fails again" >&2
        exit 1
    fi
    echo "engine fuzz: ${#regressions[@]} saved inputs replayed"
fi
if "$build/engine_fuzz" "$corpus" "$seeds" "${limits[@]}" -max_len=1100000 \
    -timeout=30 -rss_limit_mb=3072 -artifact_prefix="$build/" -print_final_stats=1 \
    >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)|^Done' "$log" || true
    echo "engine fuzz: $verdict"
else
    status=$?
    tail -n 60 "$log"
    echo "engine fuzz: FAILED (exit $status); the input is saved in $build" >&2
    exit "$status"
fi
