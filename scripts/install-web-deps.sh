#!/usr/bin/env bash
# Installs what the web build and its browser tests need: Debian's emscripten (and node-acorn
# for its optimiser), chromium, and a deb-src entry of the system's own archive so that the
# build can fetch AdPlug's source package (dpkg-dev unpacks it).
set -euo pipefail

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; elif command -v sudo >/dev/null 2>&1; then sudo "$@"; else
    echo "sirvane: run as root: $*" >&2
    return 1
  fi
}

# The deb-src entry: the same URIs, suites and components as the system's deb822 entries.
sources=/etc/apt/sources.list.d/debian.sources
entry=/etc/apt/sources.list.d/sirvane-deb-src.sources
need_update=0
if [ -f "$sources" ] && ! grep -qs '^Types:.*deb-src' "$sources" "$entry"; then
  awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
    "$sources" | as_root tee "$entry" >/dev/null
  need_update=1
elif [ ! -f "$sources" ] && ! grep -qs '^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
  grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | as_root tee /etc/apt/sources.list.d/sirvane-deb-src.list >/dev/null
  need_update=1
fi

packages=(emscripten node-acorn chromium dpkg-dev python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  as_root apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
fi
