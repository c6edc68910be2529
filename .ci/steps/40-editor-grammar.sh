#!/usr/bin/env bash
# The editors' TextMate grammar tokenized by VS Code's own engine: installs node and npm when
# they are missing, and vscode-textmate with vscode-oniguruma into the build folder, then runs
# the grammar test (which the suite skips when they cannot be had; here it must run).
set -euo pipefail
if ! command -v npm >/dev/null 2>&1; then
  install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y nodejs npm"
  if [ "$(id -u)" -eq 0 ]; then bash -c "$install"; else sudo bash -c "$install"; fi
fi
timeout 300 npm install --no-audit --no-fund --prefix build/npm-grammar-test vscode-textmate vscode-oniguruma
out=$(timeout 120 ctest --test-dir build -R '^lsp\.textmate_grammar$' --output-on-failure -V)
echo "$out" | grep -E "grammar:|skipped|FAILED|tests passed" || true
if grep -q "skipped" <<<"$out"; then
  echo "the grammar test was skipped" >&2
  exit 1
fi
