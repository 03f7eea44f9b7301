# CPack: the .deb (make package, built from the "package" preset into /usr) and the source
# tarball. The .deb's library dependencies come from dpkg-shlibdeps; the GL and EGL loaders that
# libepoxy opens at run time, and Mesa's drivers, are named here.
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <quorvane@quorvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual river racing game in a float ring")
set(CPACK_PACKAGE_DESCRIPTION "A character in a float ring paddles down a river against one computer
rival, steered by dragging left and right, with items that speed you up or slow the other racer down.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${QUORVANE_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libcurl4")  # loaded at run time, not linked
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "quorvane-${PROJECT_VERSION}")
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\\\.git/" "/\\\\.git$" "/\\\\.cache/" "compile_commands\\\\.json$")
include(CPack)
