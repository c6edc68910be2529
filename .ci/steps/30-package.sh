#!/usr/bin/env bash
# The Debian package, built as Debian builds its own (scripts/package.sh: CMAKE_BUILD_TYPE=None
# with dpkg-buildflags' hardening flags, warnings as errors here) in build-package/; the
# end-to-end tests of that build; lintian with no error or warning; its dependencies computed
# (the modules' too) and its recommendations (the instrument bank, the TrueType font); then
# unpacked into a scratch root, where the packaged player plays the packaged demo headless, and
# as a video through the packaged module.
set -euo pipefail
build=build-package
BUILD=$build timeout 1800 bash scripts/package.sh -DSIRVANE_WERROR=ON
# The end-to-end tests on the programs of this build: only their test program is built.
cmake -S . -B "$build" -DBUILD_TESTING=ON >/dev/null
timeout 900 cmake --build "$build" -j"$(nproc)" --target test_e2e
timeout 600 ctest --test-dir "$build" -L '^e2e$' --output-on-failure -j"$(nproc)" --timeout 300
deb=$(ls -t "$build"/sirvane_*.deb | head -n 1)
echo "built $deb"

if command -v lintian >/dev/null 2>&1; then
  # Errors and warnings fail the step; the remaining notes are shown (README, "The Debian package").
  timeout 300 lintian -EviIL +pedantic --fail-on error,warning "$deb"
else
  echo "lintian is not installed: the package is not checked (scripts/install-deps.sh ci installs it)"
fi

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for library in libsdl2 libadplug libpng libsndfile libavcodec; do
  grep -q "$library" <<<"$depends" || { echo "the package does not depend on $library" >&2; exit 1; }
done
recommends=$(dpkg-deb --field "$deb" Recommends)
for package in freedoom fonts-dejavu-core; do
  grep -qw "$package" <<<"$recommends" || { echo "the package does not recommend $package" >&2; exit 1; }
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
for file in usr/bin/sirvane usr/bin/sirvane-song usr/share/sirvane/demo/menu.sys \
            usr/share/man/man1/sirvane.1.gz usr/share/man/man5/sirvane-show.5.gz \
            usr/share/doc/sirvane/copyright usr/share/doc/sirvane/changelog.gz \
            usr/share/applications/sirvane.desktop usr/share/icons/hicolor/256x256/apps/sirvane.png \
            usr/bin/sirvane-lsp usr/share/nvim/site/syntax/sirvane.vim \
            usr/share/sirvane/editors/vscode/sirvane.tmLanguage.json; do
  [ -e "$root/$file" ] || { echo "the package lacks /$file" >&2; exit 1; }
done
# The modules, in the library folder of the prefix (usr/lib/<multiarch> under /usr).
for module in sirvane-video.so sirvane-window.so; do
  [ -n "$(find "$root/usr/lib" -path "*/sirvane/$module")" ] || { echo "the package lacks $module" >&2; exit 1; }
done
"$root/usr/bin/sirvane" --version
cd "$root"
"$root/usr/bin/sirvane" --headless --keys '0.5:1,0.6:enter,25:y,115:3,115.1:enter' \
  --screenshot 5:shapes.png --wav demo.wav "$root/usr/share/sirvane/demo/menu.sys"
[ -s shapes.png ] && [ -s demo.wav ]
echo "the packaged demo played"
"$root/usr/bin/sirvane" --headless --keys '0.5:1,0.6:enter' --until 2 --video demo.mp4 \
  "$root/usr/share/sirvane/demo/menu.sys"
[ -s demo.mp4 ]
echo "the packaged player wrote a video through its module"
