#!/usr/bin/env bash
# Builds Sirvane and starts it in a window; arguments go to sirvane (default: keyboard mode).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target sirvane
exec build/sirvane "$@"
