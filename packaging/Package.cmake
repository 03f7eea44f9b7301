# CPack: the .deb (make package, built from the "package" preset into /usr) and the source
# tarball. The .deb's library dependencies come from dpkg-shlibdeps; the GL and EGL loaders that
# libepoxy opens at run time, and Mesa's drivers, are named here.
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <quorvane@quorvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual river racing game in a float ring")
# The extended description's lines stay within 80 columns (Debian's policy).
set(CPACK_PACKAGE_DESCRIPTION "A character in a float ring paddles down a river against one
computer rival. Steer by dragging left and right with the mouse or a
finger, with the keyboard or with a game controller; pick up items that
speed you up or slow the other racer down, and reach the goal first to
open the next stage.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUORVANE_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, not linked: the GL and EGL loaders; the font is read from fonts-dejavu-core.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core")
# libcurl only for the news feed, which is off unless --news-url asks for it; without libcurl the
# game says in its log that the feed is off.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libcurl4")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "quorvane-${PROJECT_VERSION}")
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/\\\\.git$" "/\\\\.cache/" "compile_commands\\\\.json$")
include(CPack)
