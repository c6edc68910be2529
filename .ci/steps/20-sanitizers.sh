#!/usr/bin/env bash
# The whole tree and its tests built with clang 14 (warnings are errors, as with GCC) under
# AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the test): the clang build of
# CI. Then every fuzz target of that build for 30 s on its seeds (a crash, hang or slow input
# fails the step). JOBS limits the parallel work (default: every core).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-sanitize
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIRVANE_WERROR=ON -DSIRVANE_FUZZ=ON
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
scripts/fuzz.sh --build "$build" --seconds 30 --parallel "$jobs"
