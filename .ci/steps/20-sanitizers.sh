#!/usr/bin/env bash
# The whole tree and its tests built with clang 14 under AddressSanitizer and
# UndefinedBehaviorSanitizer (any report fails the test), then every fuzz target of that build
# for 30 s on its seeds (a crash, hang or slow input fails the step).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-sanitize
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIRVANE_FUZZ=ON
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
scripts/fuzz.sh --build "$build" --seconds 30
