#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a user gets: the file list, every
# program's --version, the installed player playing the installed demo headless and writing a
# video through the installed module, the manual pages rendering without warnings, the desktop
# entry and MIME type, and the completion.
# Usage: installed_programs_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"
prefix=$scratch/prefix

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# The file list, against the one kept beside this test.
if ! diff -u "$source_dir/tests/install/install_tree.txt" \
     <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort); then
  fail "the installed files differ from tests/install/install_tree.txt (- expected, + installed)"
fi

version=$(sed -nE 's/^project\(sirvane VERSION ([0-9.]+).*/\1/p' "$source_dir/CMakeLists.txt")
for program in "$prefix"/bin/*; do
  name=$(basename "$program")
  [ "$("$program" --version)" = "$name $version" ] || fail "$name --version says '$("$program" --version)'"
done

# The installed player on the installed demo, in a folder of its own.
run=$(mktemp -d -p "$prefix")
(cd "$run" && "$prefix/bin/sirvane" --headless --keys '0.5:1,0.6:enter,25:y,115:3,115.1:enter' \
   --screenshot 12:shapes.png --screenshot end:last.png --wav demo.wav --transcript demo.txt \
   "$prefix/share/sirvane/demo/menu.sys") || fail "the installed demo exits with status $?"
hint=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "$prefix/bin/sirvane" 2>&1 || true)
grep -qF "  $prefix/bin/sirvane --headless --keys '0.5:1,0.6:enter,25:y,115:3,115.1:enter'" <<<"$hint" &&
  grep -qF " $prefix/share/sirvane/demo/menu.sys" <<<"$hint" || fail "the no-display message says: $hint"
for output in shapes.png last.png demo.wav; do [ -s "$run/$output" ] || fail "the demo wrote no $output"; done
grep -q "Goodbye!" "$run/demo.txt" || fail "the demo did not reach its goodbye"
# The video export, from the installed module.
(cd "$run" && "$prefix/bin/sirvane" --headless --keys 0.5:1,0.6:enter --until 2 --video demo.mp4 \
   "$prefix/share/sirvane/demo/menu.sys") ||
  fail "the installed player cannot write a video (status $?)"
[ -s "$run/demo.mp4" ] || fail "the installed player wrote no video"

# Manual pages: every page renders, without a warning.
for page in "$prefix"/share/man/man*/*; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  [ "$(LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | wc -l)" -gt 10 ] || fail "$(basename "$page") renders empty"
done
reference=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man5/sirvane-show.5" 2>/dev/null)
for entry in "box 'colour' x, y, width, height, fill" "playmusic 'song' — .cmf is appended to song." \
             "set tempo tempo" "waittimer"; do
  grep -qF "$entry" <<<"$reference" || fail "sirvane-show(5) lacks the reference entry: $entry"
done

# The desktop entry and the MIME type of show scripts.
desktop-file-validate "$prefix/share/applications/sirvane.desktop" || fail "the desktop entry is not valid"
mime=$(mktemp -d -p "$prefix")
mkdir "$mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$prefix/share/mime/packages/sirvane.xml" "$mime/packages/"
update-mime-database "$mime" 2>/dev/null
for glob in '*.qap' 'menu.sys'; do
  grep -qxF "text/x-sirvane-show:$glob" "$mime/globs" || fail "no MIME type for $glob"
done

# Completion, as bash would ask for it.
completion=$(cd "$prefix/share/sirvane/demo" && PATH="$prefix/bin:$PATH" bash -c '
  source /usr/share/bash-completion/bash_completion
  source "$1/share/bash-completion/completions/sirvane"
  complete_words() {
    COMP_WORDS=("$@"); COMP_CWORD=$(( $# - 1 )); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    COMPREPLY=(); _sirvane "$1" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}"
    printf "%s|" "${COMPREPLY[@]}"; echo
  }
  complete_words sirvane --opl ""
  complete_words sirvane --video-preset ""
  complete_words sirvane --head
  complete_words sirvane m
  complete_words sirvane-pcx --sc
' _ "$prefix")
[ "$completion" = $'nuked|mame|woody|\n|\n--headless|\nmenu.sys|\n--scale|' ] || fail "completion offered: $completion"

exit $failed
