#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample surveys and starts the program on them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
build=${KELVO_BUILD_DIR:-build}
exec "$build/Kelvo32" "$@"
