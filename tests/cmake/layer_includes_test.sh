#!/usr/bin/env bash
# cmake/check_layer_includes.cmake, the build's include check, on a small tree: a layer `low`
# below a layer `high`. Includes of the layer's own folder, of a folder below, of the same
# folder without a path and of the system pass; an include of the folder above, or one that
# climbs with "..", fails with the file and line named.
# Usage: layer_includes_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"

check="$source_dir/cmake/check_layer_includes.cmake"
src="$scratch/src"
mkdir -p "$src/low" "$src/high"
printf '#pragma once\n' >"$src/low/base.h"
printf '#pragma once\n' >"$src/high/top.h"
printf '#include "high/top.h"\n#include "low/base.h"\n#include "top.h"\n#include <vector>\n' >"$src/high/top.cpp"

# run_check VISIBLE FILE: the check's status, its messages in $messages.
run_check() {
  messages=$(cmake -DSRC="$src" -DVISIBLE="$1" -DFILES="$2" -DSTAMP="$scratch/ok" -P "$check" 2>&1)
}

run_check "high;low" "$src/high/top.cpp" || fail "includes of its own folder and below are refused: $messages"
[ -f "$scratch/ok" ] || fail "a layer whose includes are fine gets no stamp"

printf '// the base\n\n#include <vector>\n  #  include "high/top.h"\n' >"$src/low/base.cpp"
rm -f "$scratch/ok"
run_check "low" "$src/low/base.h;$src/low/base.cpp" && fail "an upward include passes"
grep -q "src/low/base.cpp:4: #include \"high/top.h\" names src/high" <<<"$messages" ||
  fail "the upward include is not named with its file and line: $messages"
[ -f "$scratch/ok" ] && fail "a failed check leaves a stamp"

printf '#include "../high/top.h"\n' >"$src/low/base.cpp"
run_check "low" "$src/low/base.cpp" && fail "an include that climbs with .. passes"
grep -q "base.cpp:1: #include \"../high/top.h\" climbs out of its folder" <<<"$messages" ||
  fail "the climbing include is not named: $messages"

exit $failed
