#!/bin/bash
# Builds the web build's libraries with Emscripten from Debian's source packages, offline from
# anything but Debian's archive: SDL2, Bullet's collision module, Dear ImGui, zlib, libpng and
# libjpeg-turbo, plus the header-only ones (nlohmann-json, stb) copied from the -dev packages.
#
#   tools/web/build-deps.sh DEPS_DIR        (make web runs it with build/web/deps)
#
# DEPS_DIR/src holds the unpacked sources, DEPS_DIR/prefix the installed libraries and headers.
# A library already installed (its stamp file exists) is not built again.
set -euo pipefail

DEPS=$(realpath -m "${1:-build/web/deps}")
SRC=$DEPS/src
PREFIX=$DEPS/prefix
HERE=$(cd "$(dirname "$0")" && pwd)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
[ "$JOBS" -gt 8 ] && JOBS=8
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$SRC" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
# The toolchain file without emcmake, whose node emulator flags this node refuses (configure
# checks that run a program would all fail).
EM_TOOLCHAIN=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake

SOURCES="libsdl2 bullet imgui zlib libpng1.6 libjpeg-turbo"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "build-deps: '$*' needs root or sudo" >&2; exit 1; fi
}

# apt-get source needs "deb-src" entries, which a fresh Debian machine does not have. When they
# are missing this adds ONE file to the machine's apt configuration, saying so first:
#   /etc/apt/sources.list.d/quorvane-deb-src.sources (or .list on an older layout)
# holding the same archive and suites as the machine's own binary entries, as source entries
# (the security archive is left out: it serves no sources here), then runs apt-get update. It
# changes no other file; delete it to undo. Nothing is installed from it: only sources are read.
ensure_deb_src() {
  if apt-cache showsrc zlib 2>/dev/null | grep -q '^Package:'; then return; fi
  local list=/etc/apt/sources.list.d/quorvane-deb-src.sources
  local tmp
  tmp=$(mktemp)
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    awk 'BEGIN{RS="";ORS="\n\n"} !/Suites:[^\n]*security/ {sub(/Types: deb\n/,"Types: deb-src\n"); print}' \
      /etc/apt/sources.list.d/debian.sources >"$tmp"
  elif [ -f /etc/apt/sources.list ]; then
    list=/etc/apt/sources.list.d/quorvane-deb-src.list
    grep -E '^deb ' /etc/apt/sources.list | grep -v security | sed 's/^deb /deb-src /' >"$tmp"
  fi
  if [ ! -s "$tmp" ]; then
    echo "build-deps: no Debian archive in the apt lists to take source entries from" >&2
    exit 1
  fi
  echo "build-deps: apt-get source needs Debian's source entries, and this machine has none:"
  echo "build-deps: adding $list (the machine's own archive and suites as deb-src; delete it to undo)"
  as_root install -m 644 "$tmp" "$list"
  rm -f "$tmp"
  as_root apt-get update -q >/dev/null
}

# The unpacked source folder of a Debian source package (fetched when missing).
source_dir() {
  local pkg=$1 dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$SRC" && apt-get source -q "$pkg" >"$SRC/$pkg.log" 2>&1) || {
      cat "$SRC/$pkg.log" >&2
      exit 1
    }
    dir=$(find "$SRC" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  echo "$dir"
}

# emcmake configure, build and install of one CMake project.
cmake_build() {
  local name=$1 src=$2
  shift 2
  local build=$DEPS/build/$name
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$EM_TOOLCHAIN" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" "$@" >"$DEPS/$name.configure.log" 2>&1 || {
    tail -n 40 "$DEPS/$name.configure.log" >&2
    exit 1
  }
  cmake --build "$build" -j "$JOBS" >"$DEPS/$name.build.log" 2>&1 || {
    tail -n 40 "$DEPS/$name.build.log" >&2
    exit 1
  }
  cmake --install "$build" >>"$DEPS/$name.build.log" 2>&1
}

stamped() { [ -f "$DEPS/$1.done" ]; }
stamp() { touch "$DEPS/$1.done"; echo "build-deps: $1 ready"; }

for pkg in $SOURCES; do source_dir "$pkg" >/dev/null; done

if ! stamped zlib; then
  # Its own configure script (the Debian source lacks the Windows files its CMake build lists).
  rm -rf "$DEPS/build/zlib" && mkdir -p "$DEPS/build" && cp -r "$(source_dir zlib)" "$DEPS/build/zlib"
  (cd "$DEPS/build/zlib" && emconfigure ./configure --static --prefix="$PREFIX" &&
    emmake make -j "$JOBS" libz.a && emmake make install) >"$DEPS/zlib.build.log" 2>&1 || {
    tail -n 40 "$DEPS/zlib.build.log" >&2
    exit 1
  }
  stamp zlib
fi

if ! stamped libpng; then
  cmake_build libpng "$(source_dir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include"
  stamp libpng
fi

if ! stamped libjpeg; then
  cmake_build libjpeg "$(source_dir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DCMAKE_INSTALL_LIBDIR="$PREFIX/lib"
  stamp libjpeg
fi

if ! stamped small; then
  cmake_build small "$HERE/deps" -DSDL_SRC="$(source_dir libsdl2)" -DBULLET_SRC="$(source_dir bullet)" \
    -DIMGUI_SRC="$(source_dir imgui)"
  cat >"$PREFIX/lib/pkgconfig/sdl2.pc" <<EOF
prefix=$PREFIX
Name: sdl2
Description: SDL2 for the browser (web build)
Version: 2.26.5
Libs: -L\${prefix}/lib -lSDL2
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
EOF
  cat >"$PREFIX/lib/pkgconfig/bullet.pc" <<EOF
prefix=$PREFIX
Name: bullet
Description: Bullet's collision module and linear maths (web build)
Version: 3.24
Libs: -L\${prefix}/lib -lBulletCollision -lLinearMath
Cflags: -I\${prefix}/include/bullet
EOF
  cat >"$PREFIX/lib/pkgconfig/stb.pc" <<EOF
prefix=$PREFIX
Name: stb
Description: stb image writing and truetype (web build)
Version: 0.0
Libs: -L\${prefix}/lib -lstb
Cflags: -I\${prefix}/include/stb
EOF
  stamp small
fi

if ! stamped vorbis; then
  # stb_vorbis (the web page's compressed music and sounds) beside the other stb code; its own
  # stamp, so that a prefix built before it gains it without building the rest again.
  mkdir -p "$DEPS/build/vorbis"
  printf '#include <stb_vorbis.h>\n' >"$DEPS/build/vorbis/stb_vorbis.c"
  (cd "$DEPS/build/vorbis" && emcc -O2 -w -I/usr/include/stb -c stb_vorbis.c -o stb_vorbis.o &&
    emar rcs "$PREFIX/lib/libstb_vorbis.a" stb_vorbis.o) >"$DEPS/vorbis.build.log" 2>&1 || {
    tail -n 40 "$DEPS/vorbis.build.log" >&2
    exit 1
  }
  stamp vorbis
fi

if ! stamped json; then
  # Header-only: the -dev package's headers and CMake package files, found under the prefix.
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  mkdir -p "$PREFIX/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  stamp json
fi
echo "build-deps: all libraries are in $PREFIX"
