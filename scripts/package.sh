#!/usr/bin/env bash
# Builds the Debian package the way Debian builds its own: CMAKE_BUILD_TYPE=None with the
# compiler and linker flags of dpkg-buildflags, hardening included (fortified functions, stack
# protector, full RELRO, bind now), in build-package/ (or BUILD), and makes
# BUILD/sirvane_<version>_<arch>.deb there.
#
#   [MAINTAINER="Name <address>"] [BUILD=dir] scripts/package.sh [CMAKE OPTIONS...]
#
# MAINTAINER sets the package's Maintainer (otherwise: DEBFULLNAME and DEBEMAIL, or git's user).
# CMAKE OPTIONS are added to the configuration (-DBUILD_TESTING=ON builds the tests too).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build-package}
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags=$(dpkg-buildflags --get CXXFLAGS)
cppflags=$(dpkg-buildflags --get CPPFLAGS)
ldflags=$(dpkg-buildflags --get LDFLAGS)
options=(-DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr "-DCMAKE_CXX_FLAGS=$flags $cppflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
         "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags" -DBUILD_TESTING=OFF)
[ -z "${MAINTAINER:-}" ] || options+=("-DSIRVANE_PACKAGE_MAINTAINER=$MAINTAINER")
cmake -S . -B "$build" "${options[@]}" "$@"
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
