#!/usr/bin/env bash
# Builds the web engine with Debian's Emscripten into WEB_BUILD (default build-web) and puts
# its files in NATIVE_BUILD/web (default build/web, when that build exists), where
# "sirvane --web" finds them.  usage: scripts/build-web.sh [WEB_BUILD [NATIVE_BUILD]]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
web_build=${1:-$source_dir/build-web}
native_build=${2:-$source_dir/build}
if ! command -v emcmake >/dev/null; then
  echo "sirvane: emcmake not found; scripts/install-web-deps.sh installs Debian's emscripten" >&2
  exit 1
fi
emcmake cmake -S "$source_dir" -B "$web_build" -DSIRVANE_WEB=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$web_build" -j"${SIRVANE_JOBS:-8}"
if [ -d "$native_build" ]; then
  mkdir -p "$native_build/web"
  cp "$web_build"/web/* "$native_build/web/"
fi
