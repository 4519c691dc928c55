#!/usr/bin/env bash
# Builds the fuzz targets of the file readers with clang into build-fuzz/ (or
# $KELVO_FUZZ_BUILD_DIR) and runs one of them:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
#   scripts/fuzz.sh list                       names the targets
# TARGET is a program of fuzz/ without its "fuzz_" (survey, ratings, ...). The run starts from
# the committed seeds in fuzz/corpus/TARGET, with fuzz/dict/TARGET.dict where there is one,
# keeps the inputs that reach new code in build-fuzz/corpus/TARGET, and writes an input that
# fails into build-fuzz/findings/TARGET/. $KELVO_JOBS sets the compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
targets=$(cd fuzz && ls *.cpp | grep -v '^FuzzSupport' | sed 's/\.cpp$//')
if [ "${1:-}" = list ]; then
  echo "$targets"
  exit 0
fi
if [ $# -lt 2 ] || ! grep -qx "$1" <<<"$targets"; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]; targets:" $targets >&2
  exit 2
fi
target=$1
seconds=$2
shift 2

bash scripts/deps.sh --fuzz
build=${KELVO_FUZZ_BUILD_DIR:-build-fuzz}
export CCACHE_BASEDIR=$root
# Two runs started together share the build folder: one builds while the other waits.
mkdir -p "$build"
(
  flock 9
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DCMAKE_BUILD_TYPE=Fuzz "-DCMAKE_CXX_FLAGS_FUZZ=-O1 -gline-tables-only" -DKELVO_FUZZ=ON >/dev/null
  cmake --build "$build" -j "${KELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target "fuzz_$target"
) 9>"$build/.build-lock"

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$findings/")
if [ -f "fuzz/dict/$target.dict" ]; then
  options+=(-dict="fuzz/dict/$target.dict")
fi
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
# As in scripts/test.sh --sanitize: scripts/ubsan.supp sets aside the few reports that are not
# this program's, so that they do not stop a run as findings.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/ubsan.supp
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
"$build/fuzz/fuzz_$target" "${options[@]}" "$@" "$corpus" "fuzz/corpus/$target"
