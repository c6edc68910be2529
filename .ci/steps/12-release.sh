#!/usr/bin/env bash
# The tree builds warning-free at the build type most users pick, Release (GCC 12 at -O3 warns
# where -O2 does not), and its tests pass there. Builds in build-release/, beside build/.
set -euo pipefail
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSIRVANE_WERROR=ON
timeout 1800 cmake --build build-release -j"$(nproc)"
timeout 900 ctest --test-dir build-release --output-on-failure -j"$(nproc)" --timeout 300
