#!/usr/bin/env bash
# scripts/play.sh runs sirvane in the caller's folder; scripts/install-deps.sh, when it cannot
# install, prints the whole command to run as root, apt-get update included, also after sudo
# fails. Both run from a copy of scripts/ beside the build, with stand-ins for cmake, sudo,
# id and dpkg-query on the PATH.
# Usage: helper_scripts_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"

mkdir -p "$scratch/checkout" "$scratch/bin" "$scratch/myshow"
cp -r "$source_dir/scripts" "$scratch/checkout/"
ln -s "$build_dir" "$scratch/checkout/build"
stand_in() { printf '#!/bin/sh\n%s\n' "$2" >"$scratch/bin/$1" && chmod +x "$scratch/bin/$1"; }

# play.sh: the build is there (cmake does nothing), the show is the caller's.
stand_in cmake 'exit 0'
stand_in dpkg-query 'echo "install ok installed"'
printf "box 'red' 10,10,50,50,1\n" >"$scratch/myshow/mine.qap"
(cd "$scratch/myshow" && PATH="$scratch/bin:$PATH" bash ../checkout/scripts/play.sh --headless --until 1 \
   --screenshot end:shot.png mine) || fail "play.sh mine ends with status $?"
[ -s "$scratch/myshow/shot.png" ] || fail "play.sh did not run in the caller's folder"

# install-deps.sh: nothing installed, no root, and sudo refuses.
stand_in dpkg-query 'exit 1'
stand_in id 'echo 1000'
stand_in sudo 'echo "sudo: a password is required" >&2; exit 1'
message=$(PATH="$scratch/bin:$PATH" bash "$scratch/checkout/scripts/install-deps.sh" 2>&1 >/dev/null)
status=$?
[ $status -eq 1 ] || fail "install-deps.sh ends with status $status after sudo fails"
grep -q "^  apt-get update && apt-get install -y build-essential cmake " <<<"$message" ||
  fail "install-deps.sh printed: $message"

exit $failed
