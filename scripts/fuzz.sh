#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a chosen time.
#
#   scripts/fuzz.sh [-t SECONDS] [TARGET...]
#
#   -t SECONDS   time per target (default 300); FUZZ_JOBS targets run at
#                once (default: one per core)
#   TARGET       framereader, programfile, catalogue, language, receive,
#                singlestatereceive, upload (default: every
#                tests/fuzz/fuzz_<target>.cpp)
#
# Each target starts from its committed seeds (tests/fuzz/corpus/<target>/)
# and the matching fixtures of the tests (tests/data/), and keeps what it
# learns in build-clang/corpus/<target>/ for the next run. A crash, a read
# outside a buffer, undefined behaviour, a slow input (> 10 s) or memory
# growth past the limits stops the target; the input is saved under
# build-clang/artifacts/<target>/ and the script exits with status 1.
# Replay one input:  build-clang/fuzz/fuzz_<target> FILE
# A fixed crash input goes to tests/fuzz/regressions/<target>/, where
# tst_fuzzregressions replays it with every test run.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

SECONDS_PER_TARGET=300
while getopts "t:h" opt; do
    case $opt in
        t) SECONDS_PER_TARGET=$OPTARG ;;
        h) sed -n '2,22p' "$0"; exit 0 ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
ALL_TARGETS=()
for source in tests/fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    ALL_TARGETS+=("${name#fuzz_}")
done
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL_TARGETS[@]}")

BUILD_DIR=${CLANG_BUILD_DIR:-build-clang}
JOBS=${JOBS:-$(nproc)}
FUZZ_JOBS=${FUZZ_JOBS:-$JOBS}
CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S . -B "$BUILD_DIR" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEVOLTA_SANITIZE=ON -DMEVOLTA_FUZZ=ON -DMEVOLTA_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$JOBS" --target $(printf 'fuzz_%s ' "${TARGETS[@]}")

# Fixtures of the tests that make good seeds for each target.
seed_fixtures() {
    case $1 in
        framereader) find tests/data -type f \( -iname '*.bin' -o -iname '*.frames' -o -path '*frame*' \) ;;
        programfile|upload) find tests/data -type f \( -iname '*.mio' -o -path '*programfile*' -o -path '*oldfile*' \) ;;
        catalogue)   find tests/data resources/data -type f -iname '*.csv' ;;
        language)    find tests/data -type f \( -iname '*.save' -o -path '*language*' \) ;;
    esac 2>/dev/null || true
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

# One target per core at a time; each writes its own log and summary line.
fuzz_one() {
    local t=$1
    local bin=$BUILD_DIR/fuzz/fuzz_$t
    local corpus=$BUILD_DIR/corpus/$t
    local seeds=$BUILD_DIR/seeds/$t
    local artifacts=$BUILD_DIR/artifacts/$t
    local log=$BUILD_DIR/fuzz-$t.log
    rm -rf "$seeds"
    mkdir -p "$corpus" "$seeds" "$artifacts"
    [ -d tests/fuzz/corpus/$t ] && cp tests/fuzz/corpus/$t/* "$seeds"/ 2>/dev/null || true
    [ -d tests/fuzz/regressions/$t ] && cp tests/fuzz/regressions/$t/* "$seeds"/ 2>/dev/null || true
    while IFS= read -r f; do
        cp "$f" "$seeds/fixture-$(echo "$f" | tr '/' '_')"
    done < <(seed_fixtures "$t")
    local nseeds
    nseeds=$(find "$seeds" -type f | wc -l)
    echo "=== fuzz_$t: ${SECONDS_PER_TARGET} s, $nseeds seeds"
    local status=0
    "$bin" "$corpus" "$seeds" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 \
        -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
    local execs rss units rate line
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
    units=$(find "$corpus" -type f | wc -l)
    rate=$(( ${execs:-0} / (SECONDS_PER_TARGET > 0 ? SECONDS_PER_TARGET : 1) ))
    line=$(printf '%-18s %6s s %12s execs %8s/s %6s MB peak RSS %6s corpus units' \
        "$t" "$SECONDS_PER_TARGET" "${execs:-?}" "$rate" "${rss:-?}" "$units")
    if [ $status -ne 0 ]; then
        line="$line  FAILED (exit $status, see $log)"
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$log" | head -5 || true
        ls -1 "$artifacts" | sed 's/^/    artifact: /'
    fi
    echo "$line" >"$BUILD_DIR/fuzz-$t.summary"
    echo "$line"
    return $status
}

pids=()
for t in "${TARGETS[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$FUZZ_JOBS" ]; do
        wait -n || true
    done
    fuzz_one "$t" &
    pids+=($!)
done
failed=()
report=()
for i in "${!TARGETS[@]}"; do
    t=${TARGETS[$i]}
    wait "${pids[$i]}" || failed+=("$t")
    report+=("$(cat "$BUILD_DIR/fuzz-$t.summary")")
done

echo
echo "Fuzzing summary (clang libFuzzer + ASan/UBSan):"
printf '  %s\n' "${report[@]}"
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}" >&2
    exit 1
fi
