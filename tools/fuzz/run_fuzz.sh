#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and fuzzes each for <seconds> (default
# 30): the engine's decoders, the key-value file reader, PLS and M3U reading, the playlist round
# trip and the tag title text. Exits non-zero when a target finds a crash, leak, hang or broken
# check; the input is then kept in build-fuzz/<target>/.
#   run_fuzz.sh [--ci | <seconds>] [<target>...]   (targets: engine key_value pls m3u
#                                                   playlist_round_trip tag_title; default all)
# --ci: each target first replays its saved inputs (tests/engine/data/ for the engine,
# tests/playlist/data/<target>/ for the others: a crash found later is kept there), then runs a
# fixed seed and number of runs, so the same code always gets the same verdict.
set -euo pipefail
# Engine: 12000 runs take 86-99 s on our 2-core machines when nothing else runs, and about 250 s
# while other builds share the cores. The five text targets' counts take about 50 s of CPU
# together, and building them about 45 s more (user + sys of
# `time tools/fuzz/run_fuzz.sh --ci key_value pls m3u playlist_round_trip tag_title`).
declare -A ci_runs=([engine]=12000 [key_value]=40000 [pls]=60000 [m3u]=20000
    [playlist_round_trip]=10000 [tag_title]=400000)
all_targets=(engine key_value pls m3u playlist_round_trip tag_title)
mode=${1:-30}
[[ $# -gt 0 ]] && shift
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=("${all_targets[@]}")
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build-fuzz
# Leaks inside libraries we do not own, each with its reason in the file.
export LSAN_OPTIONS=suppressions=$root/tools/fuzz/lsan.supp:print_suppressions=0

cmake -S "$root/tools/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzz}"

fixtures=$build/fixtures
if [[ ! -f $fixtures/manifest.json || $root/tools/fixtures/make_fixtures.py -nt $fixtures/manifest.json ]]; then
    python3 "$root/tools/fixtures/make_fixtures.py" "$fixtures" >/dev/null
fi
shared=${ZOLVA_SHARED_FIXTURES:-$root/../shared/fixtures}

# Seeds: the generated sound files for the engine; for the tag titles the same files behind the
# byte that picks how they are read (see tag_title_fuzz.cpp); hand-written lists for the rest.
make_seeds() {
    local target=$1 seeds=$2 file
    case $target in
    engine)
        find "$fixtures" -maxdepth 1 -type f ! -name manifest.json -exec cp {} "$seeds/" \;
        if [[ -d $shared ]]; then
            find "$shared" -maxdepth 1 -type f \( -iname '*.mo3' -o -iname '*.mtm' \) \
                -exec cp {} "$seeds/" \;
        fi
        ;;
    tag_title)
        printf '\001Title\000Artist\000Album\0002024' >"$seeds/text_tags"
        printf '\001  Caf\351 \342\202\254 and a title longer than thirty bytes' >"$seeds/latin1"
        for file in "$fixtures"/*.mp3; do
            [[ -f $file ]] || continue
            { printf '\000'; tail -c 512 "$file"; } >"$seeds/id3v1_$(basename "$file")"
        done
        local type index=2
        for type in mod xm s3m it mtm; do
            for file in "$fixtures"/*."$type"; do
                [[ -f $file ]] || continue
                { printf "\\$(printf %03o "$index")"; head -c 2048 "$file"; } \
                    >"$seeds/${type}_$(basename "$file")"
            done
            index=$((index + 1))
        done
        ;;
    *)
        cp "$root"/tools/fuzz/seeds/playlist/* "$root/music/zolva.pls" "$seeds/"
        ;;
    esac
}

saved_inputs() {
    if [[ $1 == engine ]]; then
        echo "$root/tests/engine/data"
    else
        echo "$root/tests/playlist/data/$1"
    fi
}

for target in "${targets[@]}"; do
    work=$build/$target
    seeds=$work/seeds
    corpus=$work/corpus
    log=$work/fuzz.log
    rm -rf "$seeds"
    [[ $mode == --ci ]] && rm -rf "$corpus"  # the same start every time
    mkdir -p "$seeds" "$corpus"
    make_seeds "$target" "$seeds"
    options=(-timeout=30 -rss_limit_mb=3072)
    if [[ $target == engine ]]; then
        options+=(-max_len=1100000)
    else
        options+=(-max_len=1024)
    fi
    if [[ $mode == --ci ]]; then
        limits=(-seed=1 -runs="${ci_runs[$target]}")
        verdict="no crash in ${ci_runs[$target]} runs"
        mapfile -t saved < <(find "$(saved_inputs "$target")" -maxdepth 1 -type f 2>/dev/null | sort)
        if [[ ${#saved[@]} -gt 0 ]]; then
            if ! "$build/${target}_fuzz" "${options[@]}" "${saved[@]}" >"$log" 2>&1; then
                tail -n 60 "$log"
                echo "$target fuzz: a saved input in $(saved_inputs "$target") fails again" >&2
                exit 1
            fi
        fi
        echo "$target fuzz: ${#saved[@]} saved inputs replayed"
    else
        limits=(-max_total_time="$mode")
        verdict="no crash in $mode s"
    fi
    started=$SECONDS
    if "$build/${target}_fuzz" "$corpus" "$seeds" "${limits[@]}" "${options[@]}" \
        -artifact_prefix="$work/" -print_final_stats=1 >"$log" 2>&1; then
        grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | tr '\n' ' ' || true
        echo "$target fuzz: $verdict ($((SECONDS - started)) s)"
    else
        status=$?
        tail -n 60 "$log"
        echo "$target fuzz: FAILED (exit $status); the input is saved in $work" >&2
        exit "$status"
    fi
done
