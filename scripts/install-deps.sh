#!/usr/bin/env bash
# Installs the Debian packages Sirvane needs, when they are missing, for one of four uses:
#
#   scripts/install-deps.sh [play|test|ci|bench]
#
# play (the default) builds the player, its tools and the demo; test adds what the test suite,
# the manual pages and the package need; ci adds the clang, sanitizer and fuzzing builds,
# lintian, ffmpeg and sox; bench adds to test the karaoke quality benchmark's reference
# synthesizer and meters. Messages go to standard error.
set -euo pipefail

use=${1:-play}
# Building and playing (nlohmann-json3-dev: the language server's JSON).
packages=(build-essential cmake pkg-config libsdl2-dev libadplug-dev libpng-dev libsndfile1-dev libcli11-dev
          libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
          libimagequant-dev libfreetype-dev nlohmann-json3-dev)
case "$use" in
  play) ;;
  test | ci | bench)
    # The tests, the GM bank sirvane-kar reads, the manual pages, the package, and Neovim for
    # the language server's client test.
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core freedoom
               help2man scdoc man-db bash-completion desktop-file-utils shared-mime-info file dpkg-dev
               xvfb xauth python3 neovim)
    if [ "$use" = ci ]; then
      # The clang, sanitizer and fuzz builds (.ci/steps/, scripts/fuzz.sh), the package check, and
      # the WAV readers the tests compare with (they skip a reader that is not installed).
      packages+=(clang-14 libclang-rt-14-dev lintian ffmpeg sox)
    fi
    if [ "$use" = bench ]; then
      # The karaoke quality benchmark (bench/kar_quality.py): the reference synthesizer and its
      # sounds, the loudness meter, the spectra.
      packages+=(fluidsynth fluid-soundfont-gm ffmpeg python3-numpy)
    fi
    ;;
  *) echo "install-deps.sh: use play, test, ci or bench, not $use" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install_command="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
# Say what is installed only when it can be: as root, or through a sudo that needs no password
# or can ask for one on this terminal.
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  bash -c "$install_command" >&2 && exit 0
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  echo "Installing with sudo: ${missing[*]}" >&2
  sudo bash -c "$install_command" >&2 && exit 0
fi
echo "These packages are missing. Run as root:" >&2
echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
exit 1
