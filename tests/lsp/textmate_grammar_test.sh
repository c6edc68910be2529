#!/usr/bin/env bash
# The TextMate grammar made from the command table, tokenized by vscode-textmate and
# vscode-oniguruma from npm (installed into the build folder on first use; the test is skipped,
# saying so, when node or the packages cannot be had).
# Usage: textmate_grammar_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"
modules=$build_dir/npm-grammar-test
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "skipped: node and npm are not installed (.ci/steps/40-editor-grammar.sh installs them)"
  exit 0
fi
if [ ! -d "$modules/node_modules/vscode-textmate" ] || [ ! -d "$modules/node_modules/vscode-oniguruma" ]; then
  if ! timeout 120 npm install --silent --no-audit --no-fund --prefix "$modules" vscode-textmate vscode-oniguruma \
       >"$scratch/npm.log" 2>&1; then
    echo "skipped: vscode-textmate and vscode-oniguruma cannot be installed from npm:"
    tail -n 3 "$scratch/npm.log"
    exit 0
  fi
fi
node "$source_dir/tests/lsp/textmate_grammar.cjs" "$modules/node_modules" \
  "$build_dir/editors/sirvane.tmLanguage.json" "$build_dir/demo" || fail "the grammar gives other scopes"
exit $failed
