#!/usr/bin/env bash
# What mevolta-cli costs to start, against a console program on QtCore alone
# (bench/coreconsole.cpp), in one run:
#   - instructions of `--help` and of `info FILE` (callgrind, from the first
#     instruction of the dynamic loader on, relocations included);
#   - CPU time (user + system) of RUNS starts of each, and its ratio to the
#     QtCore program's;
#   - shared libraries loaded (ldd) and the size without debug information
#     of the tool and of mevolta-pdf, which draws its PDF exports;
#   - the size of the .deb, when build/mevolta_*.deb is there (cpack -G DEB).
#
#   bench/cli-weight.sh [OTHER_CLI...]
#
# Any OTHER_CLI given (e.g. a copy of an earlier build's mevolta-cli) is
# measured beside the built one. BUILD_DIR (default build) and RUNS (default
# 200) can be set. Needs valgrind.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
RUNS=${RUNS:-200}
FILE=tests/data/commands/demo.mio
CORE=$BUILD_DIR/bench/coreconsole
CLI=$BUILD_DIR/tools/mevolta-cli/mevolta-cli
PDF=$BUILD_DIR/tools/mevolta-cli/mevolta-pdf
for f in "$CORE" "$CLI"; do
    [ -x "$f" ] || { echo "missing $f: cmake --build $BUILD_DIR --target bench_coreconsole mevolta-cli" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null \
        | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# CPU microseconds (user + system) of one start, the mean of RUNS: the
# time of the waited-for children of the shell that runs them.
cpu() {
    local start end shell=$BASHPID
    start=$(awk '{print $16 + $17}' /proc/$shell/stat)
    for ((i = 0; i < RUNS; ++i)); do "$@" >/dev/null; done
    end=$(awk '{print $16 + $17}' /proc/$shell/stat)
    echo "$(((end - start) * 1000000 / $(getconf CLK_TCK) / RUNS))"
}

stripped() {
    local copy
    copy=$(mktemp)
    strip -o "$copy" "$1"
    stat -c %s "$copy"
    rm -f "$copy"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg); $RUNS starts per CPU figure"
core_help_ir=$(instructions "$CORE")
core_info_ir=$(instructions "$CORE" "$FILE")
core_help_cpu=$(cpu "$CORE")
core_info_cpu=$(cpu "$CORE" "$FILE")
printf '%-34s %14s %8s %14s %8s %11s %7s %6s %13s\n' program "--help instr" ratio "info instr" ratio \
    "cpu ms h/i" "ratio" "libs" "stripped"
row() {
    local name=$1 tool=$2
    local help_ir info_ir help_cpu info_cpu
    help_ir=$(instructions "$tool" --help)
    info_ir=$(instructions "$tool" info "$FILE")
    help_cpu=$(cpu "$tool" --help)
    info_cpu=$(cpu "$tool" info "$FILE")
    printf '%-34s %14d %7.2fx %14d %7.2fx %5.2f/%5.2f %3.1f/%3.1f %6d %13d\n' "$name" "$help_ir" \
        "$(echo "$help_ir / $core_help_ir" | bc -l)" "$info_ir" "$(echo "$info_ir / $core_info_ir" | bc -l)" \
        "$(echo "$help_cpu / 1000" | bc -l)" "$(echo "$info_cpu / 1000" | bc -l)" \
        "$(echo "$help_cpu / $core_help_cpu" | bc -l)" "$(echo "$info_cpu / $core_info_cpu" | bc -l)" \
        "$(ldd "$tool" | wc -l)" "$(stripped "$tool")"
}
printf '%-34s %14d %8s %14d %8s %5.2f/%5.2f %7s %6d %13d\n' "coreconsole (QtCore alone)" "$core_help_ir" "" \
    "$core_info_ir" "" "$(echo "$core_help_cpu / 1000" | bc -l)" "$(echo "$core_info_cpu / 1000" | bc -l)" "" \
    "$(ldd "$CORE" | wc -l)" "$(stripped "$CORE")"
row "mevolta-cli (this build)" "$CLI"
for other in "$@"; do
    row "$other" "$other"
done
echo "(cpu ms h/i: CPU milliseconds of one start for --help / info, the mean of $RUNS)"
if [ -x "$PDF" ]; then
    echo "mevolta-pdf: $(ldd "$PDF" | wc -l) shared libraries, $(stripped "$PDF") bytes stripped"
fi
for lib in "$BUILD_DIR"/pictures/libmevoltapictures.so; do
    [ -f "$lib" ] && echo "libmevoltapictures.so: $(stripped "$lib") bytes stripped"
done
for deb in "$BUILD_DIR"/mevolta_*.deb; do
    [ -f "$deb" ] && echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"
done
exit 0
