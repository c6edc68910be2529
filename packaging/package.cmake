# The Debian package: `cpack -G DEB` in the build folder makes sirvane_<version>_<arch>.deb of
# everything `cmake --install` installs, under /usr, with its library dependencies computed from
# the programs by dpkg-shlibdeps.
# The Maintainer field and the changelog's signature: whoever builds the package. Left empty it
# is taken, as Debian's own tools take it, from DEBFULLNAME and DEBEMAIL, else from the
# checkout's git user.name and user.email, else it is the builder's login at this host's full
# name. Set it: -DSIRVANE_PACKAGE_MAINTAINER="Name <address>".
set(SIRVANE_PACKAGE_MAINTAINER "" CACHE STRING "The Maintainer of the Debian package: Name <address>")
set(maintainer "${SIRVANE_PACKAGE_MAINTAINER}")
if(NOT maintainer AND "$ENV{DEBEMAIL}" MATCHES "<")
  set(maintainer "$ENV{DEBEMAIL}")
elseif(NOT maintainer AND DEFINED ENV{DEBEMAIL})
  set(name "$ENV{DEBFULLNAME}")
  if(NOT name)
    set(name "Sirvane packager")
  endif()
  set(maintainer "${name} <$ENV{DEBEMAIL}>")
endif()
find_program(GIT git)
if(NOT maintainer AND GIT)
  execute_process(COMMAND ${GIT} config user.name WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE name OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${GIT} config user.email WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                  OUTPUT_VARIABLE address OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(name AND address)
    set(maintainer "${name} <${address}>")
  endif()
endif()
if(NOT maintainer)
  cmake_host_system_information(RESULT host QUERY FQDN)
  set(maintainer "Sirvane packager <$ENV{USER}@${host}>")
  message(STATUS "The package's Maintainer is ${maintainer}: set SIRVANE_PACKAGE_MAINTAINER to name yours")
endif()
set(SIRVANE_PACKAGE_MAINTAINER "${maintainer}")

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
# sirvane-kar reads its GM instrument bank from freedoom's GENMIDI lump, and makes the letters
# its own font lacks from DejaVu Sans Mono.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "freedoom, fonts-dejavu-core")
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
