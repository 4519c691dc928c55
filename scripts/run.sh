#!/usr/bin/env bash
# Installs what is missing, builds, makes the sample surveys and starts the program on them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
build=${KELVO_BUILD_DIR:-build}
# The build writes the sample surveys into $build/sample; make them again if they went missing.
sample="$build/sample"
if ! ls "$sample"/*.kelvo >/dev/null 2>&1; then
  "$build/kelvo-make-sample" "$sample" >/dev/null
fi
export KELVO_SAMPLE_DIR="$(cd "$sample" && pwd)"
exec "$build/Kelvo32" "$@"
