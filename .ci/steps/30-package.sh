#!/usr/bin/env bash
# The Debian package: build it from the build in build/, check its dependencies were computed
# (the modules' too), unpack it into a scratch root and play the packaged demo headless with the
# packaged player, and as a video through the packaged module.
set -euo pipefail
build=build
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/sirvane_*.deb | head -n 1)
echo "built $deb"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2 libadplug libpng libsndfile libavcodec; do
  grep -q "$library" <<<"$depends" || { echo "the package does not depend on $library" >&2; exit 1; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for file in usr/bin/sirvane usr/bin/sirvane-song usr/share/sirvane/demo/menu.sys \
            usr/share/man/man1/sirvane.1 usr/share/man/man5/sirvane-show.5 \
            usr/share/applications/sirvane.desktop usr/share/icons/hicolor/256x256/apps/sirvane.png \
            usr/bin/sirvane-lsp usr/share/nvim/site/syntax/sirvane.vim \
            usr/share/sirvane/editors/vscode/sirvane.tmLanguage.json \
            usr/lib/sirvane/sirvane-video.so usr/lib/sirvane/sirvane-window.so; do
  [ -e "$root/$file" ] || { echo "the package lacks /$file" >&2; exit 1; }
done
"$root/usr/bin/sirvane" --version
cd "$root"
"$root/usr/bin/sirvane" --headless --keys '0.5:1,0.6:enter,25:y,115:3,115.1:enter' \
  --screenshot 12:shapes.png --wav demo.wav "$root/usr/share/sirvane/demo/menu.sys"
[ -s shapes.png ] && [ -s demo.wav ]
echo "the packaged demo played"
"$root/usr/bin/sirvane" --headless --keys '0.5:1,0.6:enter' --until 2 --video demo.mp4 \
  "$root/usr/share/sirvane/demo/menu.sys"
[ -s demo.mp4 ]
echo "the packaged player wrote a video through its module"
