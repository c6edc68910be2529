#!/usr/bin/env bash
# Installs the Debian packages Sirvane needs to build, test, package and play, when they are missing.
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libadplug-dev libpng-dev
          libsndfile1-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
          libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
          freedoom libimagequant-dev libfreetype-dev fonts-dejavu-core
          help2man scdoc man-db bash-completion desktop-file-utils shared-mime-info file dpkg-dev
          xvfb xauth)
# The language server's JSON, and Neovim for its client test.
packages+=(nlohmann-json3-dev neovim)
# The sanitizer build and the fuzz targets (scripts/fuzz.sh, .ci/steps/20-sanitizers.sh).
packages+=(clang-14 libclang-rt-14-dev)
# The karaoke quality benchmark (bench/kar_quality.py): the reference synthesizer and its sounds,
# the loudness meter, the spectra.
packages+=(fluidsynth fluid-soundfont-gm ffmpeg python3-numpy)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

install_command="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  bash -c "$install_command" && exit 0
elif command -v sudo >/dev/null 2>&1; then
  sudo bash -c "$install_command" && exit 0
fi
echo "These packages are missing. Run as root:" >&2
echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
exit 1
