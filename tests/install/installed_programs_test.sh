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
# The web engine is installed only when scripts/build-web.sh has put it in the build.
if ! diff -u "$source_dir/tests/install/install_tree.txt" \
     <(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | grep -v '^share/sirvane/web/' | LC_ALL=C sort); then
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
   --screenshot 5:shapes.png --screenshot end:last.png --wav demo.wav --transcript demo.txt \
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

# The installed demo's tapping part keeps its taps in the user's state folder, says so when it
# arms the tap log (before the song and the first tap), and writes nothing into the installed tree.
state=$(mktemp -d -p "$prefix")
taps=$(cd "$run" && XDG_STATE_HOME=$state "$prefix/bin/sirvane" --headless \
  --keys '0.5:2,0.6:enter,5:space,6:space,8:esc,9:3,9.1:enter' "$prefix/share/sirvane/demo/menu.sys" 2>&1) ||
  fail "the installed tapping part exits with status $?: $taps"
note="sirvane: the show's folder $prefix/share/sirvane/demo is part of the installed system, so the taps go to $state/sirvane/demo/Time.dat"
grep -qF "$note" <<<"$taps" || fail "no word of where the taps go: $taps"
[ "$(grep -c '^time ' "$state/sirvane/demo/Time.dat")" = 2 ] || fail "the two taps are not in $state/sirvane/demo/Time.dat"
[ -z "$(find "$prefix/share" -name Time.dat)" ] || fail "a Time.dat was written into the installed tree"

# Manual pages: every page renders, without a warning.
for page in "$prefix"/share/man/man*/*; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  [ "$(LC_ALL=C.UTF-8 man -l "$page" 2>/dev/null | wc -l)" -gt 10 ] || fail "$(basename "$page") renders empty"
done
reference=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man5/sirvane-show.5.gz" 2>/dev/null)
for entry in "box 'colour' x, y, width, height, fill" "playmusic 'song' — Loads the song and starts it" \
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

# Completion, as bash would ask for it, with the bash-completion package and without it: what
# TAB offers after each command line (choices, option names, files, folders, or nothing).
shows=$(mktemp -d -p "$prefix")
mkdir "$shows/songs"
touch "$shows/menu.sys" "$shows/song.mid"
completion_table="sirvane --opl ''|nuked mame woody
sirvane --video-preset ultra|ultrafast
sirvane --head|--headless
sirvane m|menu.sys
sirvane --until ''|
sirvane --wav ''|songs
sirvane-pcx --sc|--scale
sirvane-kar --style ''|classic big
sirvane-kar --clock-rate ''|
sirvane-kar -o ''|songs
sirvane-kar --output so|songs"
for library in /usr/share/bash-completion/bash_completion ""; do
  while IFS='|' read -r line expected; do
    offered=$(cd "$shows" && PATH="$prefix/bin:$PATH" bash -c '
      [ -z "$2" ] || source "$2"
      source "$1/share/bash-completion/completions/sirvane"
      eval "COMP_WORDS=($3)"
      COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 )); COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
      COMPREPLY=(); _sirvane "${COMP_WORDS[0]}" "${COMP_WORDS[-1]}" "${COMP_WORDS[-2]}" 2>&1
      echo "${COMPREPLY[*]}"' _ "$prefix" "$library" "$line" 2>&1)
    [ "$offered" = "$expected" ] ||
      fail "completion (${library:-without bash-completion}) of '$line' offered '$offered', not '$expected'"
  done <<<"$completion_table"
done

exit $failed
