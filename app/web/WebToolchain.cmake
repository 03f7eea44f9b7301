# The web build's settings (included by the top CMakeLists.txt under Emscripten): libraries come
# from the prefix tools/web/build-deps.sh fills, never from the machine's own folders.
set(QUORVANE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH
    "the Emscripten libraries built by tools/web/build-deps.sh")
set(QUORVANE_WEB_RESOURCES "${PROJECT_SOURCE_DIR}/build/release/resources" CACHE PATH
    "the generated resources of a native build (levels, sounds, icons, font), packed into the page")
if(NOT EXISTS "${QUORVANE_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${QUORVANE_WEB_DEPS}: run tools/web/build-deps.sh (make web does)")
endif()
# The font is the machine's own (fonts-dejavu-core): the cross-build's searches look only under
# the web prefix.
set(QUORVANE_DEJAVU_SANS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "the game's font")
list(APPEND CMAKE_FIND_ROOT_PATH "${QUORVANE_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${QUORVANE_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${QUORVANE_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(QUORVANE_TESTS OFF CACHE BOOL "" FORCE)
set(QUORVANE_BENCH OFF CACHE BOOL "" FORCE)
# The game's readers report bad input with exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
link_directories(${QUORVANE_WEB_DEPS}/lib)  # Bullet is linked by library name
