# The window's error screen in a scripted run: --until and --keys end it with the error's
# status, and nothing hangs. Runs on a virtual display (xvfb-run); skipped without one.
# Usage: window_error_screen_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../shell_test_setup.sh"

if ! command -v xvfb-run >/dev/null; then
  echo "skipped: xvfb-run is not installed"
  exit 0
fi

printf 'cls\nprnt %s\n' "'broken'" >"$scratch/broken.qap"
printf 'cls\ndelay 1\nprnt %s\n' "'broken later'" >"$scratch/late.qap"

# name | script | options
cases=(
  "until ends the screen|broken|--until 1.5"
  "a scheduled key after the error ends it|broken|--keys 1:x"
  "every key pressed before the error: it ends at once|late|--keys 0.1:x"
  "the next key ends it before the bound|broken|--keys 0.5:x --until 600"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name script options <<<"$entry"
  # shellcheck disable=SC2086
  output=$(cd "$scratch" && SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 60 env -u WAYLAND_DISPLAY xvfb-run -a "$build_dir/sirvane" $options "$script.qap" 2>&1)
  status=$?
  if [ "$status" -eq 124 ]; then
    fail "$name: the error screen did not end within 60 s"
  elif [ "$status" -ne 5 ]; then
    fail "$name: status $status, not 5: $output"
  elif [[ "$output" != *"syntax error"* ]]; then
    fail "$name: no error report: $output"
  fi
done
exit $failed
