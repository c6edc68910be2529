#!/usr/bin/env bash
# Builds Sirvane and its demo show and plays the demo in a window; arguments, when given, go
# to sirvane instead (for example a show of your own, or nothing but options). It builds in the
# checkout it belongs to and runs sirvane in the caller's folder, so relative names stay the
# caller's. It installs only what building and playing need, and the build says what it does on
# standard error: standard output is the show's alone.
set -euo pipefail
root="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")/.." && pwd)"
"$root/scripts/install-deps.sh" play
# A new build folder leaves the tests out (they need packages of their own: scripts/test.sh);
# one that scripts/test.sh made keeps them.
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
[ -f "$root/build/CMakeCache.txt" ] || configure+=(-DBUILD_TESTING=OFF)
cmake -S "$root" -B "$root/build" "${configure[@]}" >&2
cmake --build "$root/build" -j"$(nproc)" --target sirvane demo >&2
if [ $# -eq 0 ]; then
  exec "$root/build/sirvane" "$root/build/demo/menu.sys"
fi
exec "$root/build/sirvane" "$@"
