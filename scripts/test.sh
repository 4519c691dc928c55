#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh              the Release build in build/ (or $KELVO_BUILD_DIR)
#   scripts/test.sh --sanitize   a build with AddressSanitizer and UndefinedBehaviorSanitizer in
#                                build-sanitize/ (or $KELVO_SANITIZE_BUILD_DIR); the first
#                                finding stops the test it happens in, and that test fails
# $KELVO_JOBS sets the number of compile and test jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${KELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
export KELVO_JOBS=$jobs

if [ "${1:-}" != "--sanitize" ]; then
  bash scripts/deps.sh
  bash scripts/build.sh
  build=${KELVO_BUILD_DIR:-build}
  cd "$build"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
  exit 0
fi

bash scripts/deps.sh --sanitize
build=${KELVO_SANITIZE_BUILD_DIR:-build-sanitize}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
KELVO_BUILD_DIR=$build bash scripts/build.sh -DCMAKE_BUILD_TYPE=Sanitize \
  "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -g1" "-DCMAKE_CXX_FLAGS=$flags" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
root=$PWD
cd "$build"
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
# Undefined behaviour stops the test at once too; scripts/ubsan.supp names the few reports that
# come from the Qt headers rather than from this program.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/ubsan.supp
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
