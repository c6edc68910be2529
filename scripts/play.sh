#!/usr/bin/env bash
# Builds Sirvane and its demo show and plays the demo in a window; arguments, when given, go
# to sirvane instead (for example a show of your own, or nothing but options). It builds in the
# checkout it belongs to and runs sirvane in the caller's folder, so relative names stay the
# caller's.
set -euo pipefail
root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target sirvane demo
if [ $# -eq 0 ]; then
  exec "$root/build/sirvane" "$root/build/demo/menu.sys"
fi
exec "$root/build/sirvane" "$@"
