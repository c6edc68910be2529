#!/usr/bin/env bash
# A real editor as the client: Debian's neovim, headless, with its built-in LSP client, opens
# a broken show through sirvane-lsp and reads back the diagnostics and a completion.
# Usage: neovim_client_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"
if ! command -v nvim >/dev/null; then
  echo "skipped: neovim is not installed (scripts/install-deps.sh installs it)"
  exit 0
fi

printf "frame 'top'\nbox 'pink' 10,10,50,50,1\ngoto 'nowhere'\nonkey 'esc' 't\n" >"$scratch/show.qap"
got=$(cd "$scratch" && SHOW_SCRIPT="$scratch/show.qap" COMPLETE_LINE=4 SIRVANE_LSP="$build_dir/sirvane-lsp" \
  HOME="$scratch" XDG_STATE_HOME="$scratch" timeout 60 nvim --headless -u NONE -i NONE -n \
  -c "luafile $source_dir/tests/lsp/neovim_client.lua" 2>&1) || fail "neovim ended with status $?: $got"
expected="diagnostic 2:5 error 'pink' is no colour name
diagnostic 3:6 error no frame line names the label 'nowhere'
diagnostic 4:13 warning the quoted label has no closing quote
diagnostic 4:13 error no frame line names the label 't'
completion top"
[ "$got" = "$expected" ] || fail "neovim read back:
$got
instead of:
$expected"
exit $failed
