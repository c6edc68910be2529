# Sourced by the shell tests (tests/*/*_test.sh), run as `<name>_test.sh SOURCE_DIR BUILD_DIR`:
# sets source_dir and build_dir (absolute), a scratch folder removed at the end, and `fail`,
# which reports a failure and makes the test fail at its `exit $failed`.
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
