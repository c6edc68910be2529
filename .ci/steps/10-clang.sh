#!/usr/bin/env bash
# The whole tree builds with clang 14 as well as with GCC (warnings are errors in both), and its
# tests pass. Builds in build-clang/, beside the GCC build.
set -euo pipefail
if ! command -v clang++-14 >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y clang-14
  else
    sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y clang-14
  fi
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIRVANE_WERROR=ON
cmake --build build-clang -j"$(nproc)"
ctest --test-dir build-clang --output-on-failure -j"$(nproc)"
