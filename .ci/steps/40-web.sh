#!/usr/bin/env bash
# The web engine built with Debian's Emscripten and played in Debian's chromium against the
# native build in build/ (tests/web/browser_test.py). Skipped, with a message, where chromium
# cannot start. Bounded: 15 minutes for the build, 10 for the browser tests.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/install-web-deps.sh
SIRVANE_JOBS=${JOBS:-$(nproc)} timeout 900 scripts/build-web.sh build-web build
timeout 600 python3 tests/web/browser_test.py . build
