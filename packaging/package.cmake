# The Debian package: `cpack -G DEB` in the build folder makes sirvane_<version>_<arch>.deb of
# everything `cmake --install` installs, under /usr, with its library dependencies computed from
# the programs by dpkg-shlibdeps.
set(SIRVANE_PACKAGE_MAINTAINER "Sirvane developers <sirvane@invalid>" CACHE STRING
    "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME sirvane)
set(CPACK_PACKAGE_VENDOR "Sirvane")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player of karaoke and multimedia shows written for a 1990 PC")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SIRVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The long description; CPack puts the summary line above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Sirvane plays plain-text show scripts written for a PC with a VGA screen
(320x200, 256 colours), an FM sound card playing CMF songs, the interval
timer and the BIOS keyboard: pictures, big letters, text that follows the
song, music, notes and voices, questions and menus.
.
It runs them in a window with sound, or headless, faster than real time,
writing screenshots, WAV sound, transcripts and FM register logs. The
package holds the player, the asset tools that make songs, pictures and
fonts from text sources, a demo show, manual pages and shell completion.")
include(CPack)
