#!/usr/bin/env bash
# Runs every command line the documentation shows, as written, from a checkout with its build,
# and checks that the listings of the example show are its files.
# Harvested: in README.md, docs/*.md and tools/README.md, the lines of fenced blocks marked
# `sh` that start with `build/` or pipe into `build/` (a trailing `\` joins the next line;
# comment lines are skipped). They run in a scratch folder that holds the checkout's files with
# `build` pointing at the build folder, so what they write stays out of the checkout. A window
# runs on a virtual display (xvfb-run) with a silent sound driver, on the desktop's display
# without xvfb-run, and is skipped when there is neither.
# Usage: documented_commands_test.sh SOURCE_DIR BUILD_DIR [CASE]
# CASE `list` prints the names of the cases, one a line: each command is one (`FILE-N`, the Nth
# command of FILE, with / as -), and `listings`; ctest runs each on its own, in parallel
# (cmake/shell_test_cases.cmake). With a CASE the test runs that one; without, all of them.
# A window that cannot open is a skipped case (status 77).
set -uo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"

harvest() {
  awk '
    /^```/ { if (inside) { inside = 0 } else if ($0 ~ /^```sh *$/) { inside = 1 }; next }
    !inside { next }
    { line = pending $0; pending = "" }
    line ~ /\\$/ { sub(/\\$/, "", line); pending = line; next }
    line ~ /^[ \t]*#/ { next }
    line ~ /^[ \t]*build\// || line ~ /\|[ \t]*build\// { sub(/^[ \t]+/, "", line); print FILENAME "\t" line }
  ' "$@"
}

for entry in "$source_dir"/*; do
  [ "$(basename "$entry")" = build ] || ln -s "$entry" "$scratch/"
done
ln -s "$build_dir" "$scratch/build"

# Windows open on a virtual display where there is one, so no window shows on the desktop.
window=()
no_display=
if command -v xvfb-run >/dev/null; then
  window=(env -u WAYLAND_DISPLAY xvfb-run -a)
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  no_display=1
fi

cd "$source_dir"
mapfile -t commands < <(harvest README.md docs/*.md tools/README.md)
if [ ${#commands[@]} -eq 0 ]; then
  echo "no documented command lines found" >&2
  exit 1
fi

# The case name of each command: FILE-N, N counting the commands of that file from 1.
declare -A count_in
names=()
for entry in "${commands[@]}"; do
  file=${entry%%$'\t'*}
  count_in[$file]=$((${count_in[$file]:-0} + 1))
  names+=("${file//\//-}-${count_in[$file]}")
done

chosen=${3:-}
if [ "$chosen" = list ]; then
  printf '%s\n' "${names[@]}" listings
  exit 0
fi
skipped=0
for i in "${!commands[@]}"; do
  [ -z "$chosen" ] || [ "$chosen" = "${names[$i]}" ] || continue
  entry=${commands[$i]}
  file=${entry%%$'\t'*}
  command=${entry#*$'\t'}
  # The display's own libraries (X11, D-Bus, the GL driver) keep some allocations to the end of
  # the process, which a sanitizer build would report as leaks: a window run does not count them.
  leak_check=()
  if [[ "$command" != *--headless* && "$command" == *build/sirvane\ * ]]; then
    if [ -n "$no_display" ]; then
      echo "skipped (no display): $file: $command"
      skipped=1
      continue
    fi
    leak_check=("ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
  fi
  output=$(cd "$scratch" && SDL_AUDIODRIVER=dummy timeout 120 env "${leak_check[@]}" "${window[@]}" bash -c "$command" 2>&1)
  status=$?
  if [ $status -ne 0 ]; then
    fail "($status) $file: $command"
    echo "$output" | sed 's/^/    /'
  else
    echo "ok: $file: $command"
  fi
done
# The listings of the hello show are its files in examples/, as they are.
if [ -z "$chosen" ] || [ "$chosen" = listings ]; then
  for listing in README.md:examples/hello/hello.qap docs/writing-shows.md:examples/hello/hello.qap \
                 docs/writing-shows.md:examples/hello/tune.song; do
    document=${listing%%:*}
    file=${listing#*:}
    [[ "$(<"$document")" == *"$(<"$file")"* ]] || fail "$document does not show $file as it is"
  done
elif [[ " ${names[*]} " != *" $chosen "* ]]; then
  fail "no documented command is the case $chosen (the documents changed: run ctest again)"
fi
[ $failed -eq 0 ] && [ $skipped -eq 1 ] && [ -n "$chosen" ] && exit 77
exit $failed
