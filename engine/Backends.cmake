# The one place that chooses between the desktop's backends and the web page's; the modules only
# link the targets below and leave out the sources of the backend not chosen.
#   quorvane_download      web downloads: libcurl's header (the library is loaded when the first
#                          download starts, platform/WebDownload.cpp) / the browser's fetch
#                          (platform/internal/web/)
#   quorvane_gl            drawing: OpenGL 3.3 core through libepoxy / WebGL 2 through Emscripten's
#                          OpenGL ES 3.0 (render/internal/GlApi.h)
#   quorvane_sound_device  sound: SDL2's audio output and our mixer (audio/internal/SdlAudio.cpp) /
#                          Emscripten's OpenAL, Web Audio underneath (audio/internal/OpenALAudio.cpp)
#   quorvane_ogg           the Ogg clips' decoder, stb_vorbis: in the stb library / the one
#                          tools/web/build-deps.sh builds
# QUORVANE_OTHER_BACKEND_SOURCES: the sources of the backend not chosen, as a regular expression
# each module filters its source list with.
find_package(PkgConfig REQUIRED)
if(EMSCRIPTEN)
  set(QUORVANE_OTHER_BACKEND_SOURCES "/platform/WebDownload\\.cpp$|/audio/internal/SdlAudio\\.cpp$")
  add_library(quorvane_download INTERFACE)
  target_link_options(quorvane_download INTERFACE -sFETCH=1)
  add_library(quorvane_gl INTERFACE)
  target_link_options(quorvane_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  add_library(quorvane_sound_device INTERFACE)
  target_link_libraries(quorvane_sound_device INTERFACE openal)
  add_library(quorvane_ogg INTERFACE)
  target_link_libraries(quorvane_ogg INTERFACE stb_vorbis)
else()
  set(QUORVANE_OTHER_BACKEND_SOURCES "/platform/internal/web/|/audio/internal/OpenALAudio\\.cpp$")
  find_package(CURL REQUIRED)
  add_library(quorvane_download INTERFACE)
  target_include_directories(quorvane_download INTERFACE ${CURL_INCLUDE_DIRS})
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  add_library(quorvane_gl ALIAS PkgConfig::EPOXY)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  add_library(quorvane_sound_device ALIAS PkgConfig::SDL2)
  add_library(quorvane_ogg INTERFACE)  # in the stb library (PkgConfig::STB)
endif()
