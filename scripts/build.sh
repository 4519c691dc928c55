#!/usr/bin/env bash
# Configures and builds into build/ (or $KELVO_BUILD_DIR); further arguments go to cmake.
# Compiles through ccache where it is installed, with paths taken relative to the clone, so
# that another clone of the same sources reuses the cache.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KELVO_BUILD_DIR:-build}
jobs=${KELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR=$PWD
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
cmake --build "$build" -j "$jobs"
