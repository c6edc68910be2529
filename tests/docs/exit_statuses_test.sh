#!/usr/bin/env bash
# The exit statuses are said alike in the three places a user reads them: the README's table
# is the program's table (src/host/exit_statuses.h) as `sirvane --help` ends with it, and the
# manual page's EXIT STATUS holds the same statuses with the same words.
# Usage: exit_statuses_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"

# "STATUS<TAB>WHEN" lines: the README's table without its `quotes`, the end of --help.
awk '/^## Exit statuses/ { inside = 1; next } inside && /^## / { exit }
     inside && /^\| [0-9]+ \|/ { sub(/^\| /, ""); sub(/ \|$/, ""); i = index($0, " | ");
                                 when = substr($0, i + 3); gsub(/`/, "", when); print substr($0, 1, i - 1) "\t" when }' \
  "$source_dir/README.md" >"$scratch/readme"
"$build_dir/sirvane" --help | awk '/^Exit status:/ { inside = 1; next }
  inside && /^  [0-9]/ { status = $1; sub(/^  [0-9]+ +/, ""); print status "\t" $0 }' >"$scratch/help"
[ -s "$scratch/help" ] || fail "sirvane --help has no exit statuses"
diff -u "$scratch/help" "$scratch/readme" || fail "the README's exit statuses differ from --help's (- --help, + README)"

page=$build_dir/man/sirvane.1.gz
if [ -e "$page" ]; then
  section=$(LC_ALL=C.UTF-8 MANWIDTH=1000 man -l "$page" 2>/dev/null | awk '/^EXIT STATUS/ { inside = 1; next }
    inside && /^[A-Z]/ { exit } inside' | tr -s ' \n' ' ')
  while IFS=$'\t' read -r status when; do
    [[ "$section" == *" $status $when "* ]] || fail "sirvane(1)'s EXIT STATUS lacks: $status $when"
  done <"$scratch/help"
else
  echo "skipped: the manual page was not made (help2man is not installed)"
fi
exit $failed
