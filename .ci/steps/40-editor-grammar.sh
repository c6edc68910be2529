#!/usr/bin/env bash
# The editors' TextMate grammar tokenized by VS Code's own engine: installs node and npm when
# they are missing, and vscode-textmate with vscode-oniguruma into the build folder, then runs
# the grammar test. When they cannot be had the step says so and is skipped.
set -euo pipefail
skip() {
  echo "skipped: $*"
  exit 0
}
if ! command -v npm >/dev/null 2>&1; then
  install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends nodejs npm"
  if [ "$(id -u)" -eq 0 ]; then
    timeout 600 bash -c "$install" || skip "node and npm cannot be installed"
  else
    timeout 600 sudo bash -c "$install" || skip "node and npm cannot be installed"
  fi
fi
timeout 300 npm install --no-audit --no-fund --prefix build/npm-grammar-test vscode-textmate vscode-oniguruma ||
  skip "vscode-textmate and vscode-oniguruma cannot be installed from npm"
status=0
out=$(timeout 120 ctest --test-dir build -R '^lsp\.textmate_grammar$' --output-on-failure -V) || status=$?
grep -E "grammar:|skipped|FAILED" <<<"$out" || true
[ "$status" -eq 0 ] || exit "$status"
if grep -q "skipped" <<<"$out"; then
  echo "the grammar test did not run" >&2
  exit 1
fi
