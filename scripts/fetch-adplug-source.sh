#!/usr/bin/env bash
# Fetches Debian's source package of AdPlug into FOLDER (FOLDER/adplug is its tree), the
# version of the installed libadplug-dev when there is one, for the web build's OPL cores.
set -euo pipefail
folder=$1
mkdir -p "$folder"
cd "$folder"
rm -rf adplug adplug-*/
version=$(dpkg-query -W -f='${Version}' libadplug-dev 2>/dev/null || true)
package=adplug${version:+=$version}
if ! apt-get source --only-source "$package" >fetch.log 2>&1 && ! apt-get source --only-source adplug >>fetch.log 2>&1; then
  cat fetch.log >&2
  echo "sirvane: could not fetch Debian's adplug source package; the web build needs a deb-src entry" \
       "(scripts/install-web-deps.sh adds one) and the network" >&2
  exit 1
fi
tree=$(find . -maxdepth 1 -type d -name 'adplug-*' | head -n 1)
ln -sfn "$tree" adplug
