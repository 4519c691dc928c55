#!/usr/bin/env bash
# Configures and builds into build/ (or $KELVO_BUILD_DIR); further arguments go to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KELVO_BUILD_DIR:-build}
jobs=${KELVO_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "$jobs"
