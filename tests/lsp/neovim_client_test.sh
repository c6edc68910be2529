#!/usr/bin/env bash
# A real editor as the client: Debian's neovim, headless, with its built-in LSP client, opens
# a broken show through sirvane-lsp and reads back the diagnostics and a completion; and the
# generated syntax files give a menu.sys its filetype and each word its group.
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
expected="diagnostic 2:5 warning 'pink' is no colour name; black (0) is drawn
diagnostic 3:6 warning no frame line names the label 'nowhere'; the jump goes to the start of the script
diagnostic 4:13 warning the quoted label has no closing quote
diagnostic 4:13 warning if 'esc' is pressed: no frame line names the label 't'; the script goes on from its start
completion top"
[ "$got" = "$expected" ] || fail "neovim read back:
$got
instead of:
$expected"

# The syntax files as the build made them, on Neovim's runtimepath.
mkdir -p "$scratch/Show"
printf "frame 'top'\nSET color 'red'\nprnt 'x'\na%% = b%% + 12\nsay 'hi'\n" >"$scratch/Show/MENU.SYS"
got=$(cd "$scratch" && SHOW_SCRIPT="$scratch/Show/MENU.SYS" PLACES="1:1 1:8 2:1 2:5 2:12 3:1 4:1 4:6 4:11 5:1" \
  HOME="$scratch" XDG_STATE_HOME="$scratch" timeout 60 nvim --headless -u NONE -i NONE -n \
  --cmd "set runtimepath^=$build_dir/editors/vim" -c "luafile $source_dir/tests/lsp/vim_syntax.lua" 2>&1) ||
  fail "neovim ended with status $?: $got"
expected="filetype sirvane
1:1 sirvaneCommand
1:8 sirvaneLabel
2:1 sirvaneCommand
2:5 sirvaneSetKey
2:12 sirvaneString
3:1 sirvaneUnknown
4:1 sirvaneAssignment
4:6 sirvaneVariable
4:11 sirvaneNumber
5:1 sirvaneUnhandled"
[ "$got" = "$expected" ] || fail "the syntax groups are:
$got
instead of:
$expected"
exit $failed
