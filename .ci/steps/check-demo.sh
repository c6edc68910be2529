#!/usr/bin/env bash
# The bundled demo show passes the show checker without errors.
set -euo pipefail
build/sirvane --check build/demo
