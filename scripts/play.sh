#!/usr/bin/env bash
# Builds Sirvane and its demo show and plays the demo in a window; arguments, when given, go
# to sirvane instead (for example a show of your own, or nothing but options).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target sirvane demo
if [ $# -eq 0 ]; then
  exec build/sirvane build/demo/menu.sys
fi
exec build/sirvane "$@"
