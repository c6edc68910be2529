#!/usr/bin/env bash
# scripts/play.sh runs sirvane in the caller's folder with standard output the show's alone;
# scripts/install-deps.sh, when it cannot install, prints the whole command to run as root,
# apt-get update included (and never that it installs), and installs for each use only its
# packages. Both run from a copy of scripts/ beside the build, with stand-ins for cmake, sudo,
# id and dpkg-query on the PATH.
# Usage: helper_scripts_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"

mkdir -p "$scratch/checkout" "$scratch/bin" "$scratch/myshow"
cp -r "$source_dir/scripts" "$scratch/checkout/"
ln -s "$build_dir" "$scratch/checkout/build"
stand_in() { printf '#!/bin/sh\n%s\n' "$2" >"$scratch/bin/$1" && chmod +x "$scratch/bin/$1"; }

# play.sh: the build is there (cmake only talks), the show is the caller's, and standard output
# is the show's alone.
stand_in cmake 'echo "-- Configuring done"; echo "[100%] Built target sirvane"'
stand_in dpkg-query 'echo "install ok installed"'
printf "box 'red' 10,10,50,50,1\nprint 'hello'\n" >"$scratch/myshow/mine.qap"
out=$(cd "$scratch/myshow" && PATH="$scratch/bin:$PATH" bash ../checkout/scripts/play.sh --headless --until 1 \
   --screenshot end:shot.png --transcript - mine 2>/dev/null) || fail "play.sh mine ends with status $?"
[ -s "$scratch/myshow/shot.png" ] || fail "play.sh did not run in the caller's folder"
[[ "$out" =~ ^[0-9.]+$'\t'print$'\t'hello$ ]] || fail "play.sh's standard output is not the show's alone: $out"

# install-deps.sh: nothing installed, no root, and sudo refuses.
stand_in dpkg-query 'exit 1'
stand_in id 'echo 1000'
stand_in sudo 'echo "sudo: a password is required" >&2; exit 1'
message=$(PATH="$scratch/bin:$PATH" bash "$scratch/checkout/scripts/install-deps.sh" 2>&1 >/dev/null </dev/null)
status=$?
[ $status -eq 1 ] || fail "install-deps.sh ends with status $status after sudo fails"
grep -q "^  apt-get update && apt-get install -y build-essential cmake " <<<"$message" ||
  fail "install-deps.sh printed: $message"
grep -q "Installing" <<<"$message" && fail "install-deps.sh says it installs when it cannot: $message"
# What each use installs: playing needs no test or CI package, the tests no CI package.
for use in play test ci; do
  PATH="$scratch/bin:$PATH" bash "$scratch/checkout/scripts/install-deps.sh" $use 2>&1 </dev/null |
    sed -n 's/^  apt-get update && apt-get install -y //p' >"$scratch/$use.list"
done
grep -qw libsdl2-dev "$scratch/play.list" || fail "play installs no libsdl2-dev: $(<"$scratch/play.list")"
grep -qwE "libgtest-dev|xvfb|clang-14|lintian" "$scratch/play.list" && fail "play installs test or CI packages"
grep -qw libgtest-dev "$scratch/test.list" || fail "test installs no libgtest-dev"
grep -qwE "clang-14|lintian" "$scratch/test.list" && fail "test installs CI packages"
grep -qw lintian "$scratch/ci.list" || fail "ci installs no lintian"

exit $failed
