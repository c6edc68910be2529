#!/usr/bin/env bash
# Runs the libFuzzer targets of a -DSIRVANE_FUZZ=ON build, each for a bounded time on its seeds.
#
#   scripts/fuzz.sh [--build DIR] [--seconds N] [--parallel N] [TARGET...]
#
# DIR defaults to build-fuzz (configured and built here if it holds no fuzz programs), N seconds
# to 30 a target, all targets when none is named. Seeds are read in place: the demo, the kept
# inputs of tests/fuzz/<target>/ and the shared third-party test data beside the checkout. What a
# target learns stays in DIR/fuzz/corpus/<target>; a crash, hang or slow input is saved in
# DIR/fuzz/findings/ and makes the script end with status 1 (slow: over 60 s for one input, in
# the instrumented build, for at most one second of show time).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=build-fuzz
seconds=30
parallel=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

if ! ls "$build"/fuzz/fuzz_* >/dev/null 2>&1; then
  cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIRVANE_FUZZ=ON
  cmake --build "$build" -j"$(nproc)"
fi
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do
    [ -x "$program" ] && targets+=("${program##*/fuzz_}")
  done
fi

# The third-party test files: SIRVANE_TESTDATA_DIR, or ../shared/testdata beside the checkout.
testdata=${SIRVANE_TESTDATA_DIR:-}
if [ -z "$testdata" ] && [ -d "$root/../shared/testdata" ]; then testdata=$root/../shared/testdata; fi

# The folders a target's starting inputs come from: only those that exist.
seeds() {
  local target=$1 folders=("$root/tests/fuzz/$target")
  case "$target" in
    script | lsp) folders+=("$root/demo" "$testdata/fuzz") ;;
    cmf) folders+=("$build/demo" "$testdata/cmf") ;;
    pcx) folders+=("$build/demo" "$testdata/pcx") ;;
    font | voice) folders+=("$build/demo") ;;
    text_file) folders+=("$root/demo") ;;
    midi_file) folders+=("$testdata/midi") ;;
    song_notation | picture_source | glyph_art) folders+=("$root/demo" "$root/tests/tools/assets") ;;
  esac
  for folder in "${folders[@]}"; do
    [ -n "$folder" ] && [ -d "$folder" ] && echo "$folder"
  done
}

findings="$build/fuzz/findings"
mkdir -p "$findings"
run_target() {
  local target=$1 corpus="$build/fuzz/corpus/$1" log="$build/fuzz/$1.log"
  mkdir -p "$corpus"
  mapfile -t folders < <(seeds "$target")
  local options=()
  case "$target" in script | expression) options+=(-dict="$root/fuzz/script.dict") ;; esac
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 "${options[@]}" \
      -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus" "${folders[@]}" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs" \
      "in ${seconds} s, nothing found"
  else
    echo "fuzz_$target: FOUND a fault; the end of $log:"
    tail -n 30 "$log"
    return 1
  fi
}
export -f run_target seeds
export build seconds root testdata findings

echo "Fuzzing ${targets[*]} for $seconds s each, $parallel at a time"
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$parallel" -I{} bash -c 'run_target {}' || status=1
if [ $status -ne 0 ]; then
  echo "The inputs are in $findings/. Keep each as a regression input: copy it to"
  echo "tests/fuzz/<target>/<short-name> (the normal test suite runs it), then mend the fault."
fi
exit $status
