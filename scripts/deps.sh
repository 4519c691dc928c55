#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (Debian 12).
#   --sanitize  also what the sanitizer build needs (ccache)
#   --fuzz      also what the fuzz targets need (clang and its libFuzzer runtime, ccache)
set -euo pipefail
packages=(
  build-essential cmake git pkg-config
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libqt6svg6 libgl-dev
  zlib1g-dev libisal-dev libxlsxwriter-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra locales-all poppler-utils xdg-utils unzip
  desktop-file-utils libglib2.0-bin
)
case "${1:-}" in
  --sanitize) packages+=(ccache) ;;
  --fuzz) packages+=(ccache clang libclang-rt-dev) ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
