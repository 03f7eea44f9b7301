# The two commands of a fresh Debian machine:
#   make run    installs what is missing, builds the release game and starts it
#   make test   installs what is missing, builds with the sanitizers and runs every test
#   make web    builds the game for the browser into build/web/ (index.html, .js, .wasm, .data):
#               Emscripten, with SDL2, Bullet, Dear ImGui, zlib, libpng and libjpeg-turbo built
#               from Debian's sources into build/web/deps the first time
#   make web-test  builds it and plays it in headless Chromium on a phone-sized touch screen
#   make package  the .deb and the source tarball in build/package/; make package-check runs lintian on it
#   make fuzz   builds the fuzz targets (libFuzzer, ASan, UBSan) and runs each for FUZZ_SECONDS,
#               FUZZ_JOBS at once; findings land in build/fuzz/findings/
# Pass arguments to the game with ARGS, for example: make run ARGS="--headless --frames 120"

# What building and playing needs, and what only the tests, the desktop-file checks and the
# .deb need on top of it: a player never installs clang or the sanitizer runtime.
RUN_PACKAGES := cmake ninja-build g++ pkg-config nlohmann-json3-dev \
                libsdl2-dev libepoxy-dev libbullet-dev libstb-dev libpng-dev libjpeg-dev \
                libcurl4-openssl-dev libimgui-dev fonts-dejavu-core libgl1-mesa-dri libegl-mesa0 libegl-dev
# The web page: Emscripten (and node, which it brings), dpkg-dev for apt-get source; its test
# runs in Debian's Chromium (tools/web/web-test.sh installs npm when there is no npm command).
WEB_PACKAGES := $(RUN_PACKAGES) emscripten dpkg-dev
WEB_TEST_PACKAGES := $(WEB_PACKAGES) chromium
TEST_PACKAGES := $(RUN_PACKAGES) clang-14 clang-format libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev \
                 xvfb xauth desktop-file-utils appstream
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev file fakeroot lintian

ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build deps test-deps package-deps bench package package-check fuzz clean web web-deps web-page web-test

# Installs the missing ones of $(NEED) with apt-get, as root or through sudo. With neither, it
# prints what to ask an administrator for and stops; SKIP_DEPS=1 skips the check altogether.
define install_missing
	@if [ -z "$(SKIP_DEPS)" ]; then \
	missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; \
	  elif command -v sudo >/dev/null 2>&1; then SUDO="sudo"; \
	  else \
	    echo "These Debian packages are missing:$$missing"; \
	    echo "Installing them needs root, and this account has neither root nor sudo."; \
	    echo "Ask an administrator to run:  apt-get install$$missing"; \
	    echo "then run make again (or SKIP_DEPS=1 make ... if they are installed some other way)."; \
	    exit 1; \
	  fi; \
	  echo "Installing:$$missing"; \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi; fi
endef

deps:
	$(call install_missing,$(RUN_PACKAGES))

test-deps:
	$(call install_missing,$(TEST_PACKAGES))

package-deps:
	$(call install_missing,$(PACKAGE_PACKAGES))

web-deps:
	$(call install_missing,$(WEB_PACKAGES))

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target quorvane

run: build
	./build/release/quorvane $(ARGS)

test: test-deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

bench: test-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The .deb (installs into /usr) and the source tarball, in build/package/.
package: package-deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack -G DEB && cpack --config CPackSourceConfig.cmake

# Debian's checks of the .deb: no error and no warning, the pedantic ones included.
package-check: package
	lintian -EvIL +pedantic --fail-on error,warning build/package/quorvane_*.deb

fuzz: test-deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The page packs the resources a native build generates (stages, sounds, icons, the font):
# make web takes the release build's, make test the debug build's (WEB_RESOURCES).
web: web-deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target quorvane_generated_resources
	$(MAKE) --no-print-directory web-page WEB_RESOURCES=build/release/resources

WEB_RESOURCES ?= build/release/resources
web-page:
	JOBS=$(JOBS) tools/web/build-deps.sh build/web/deps
	NODE_PATH=/usr/share/nodejs cmake --preset web -DQUORVANE_WEB_RESOURCES=$(abspath $(WEB_RESOURCES)) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)
	@ls -l build/web/index.html build/web/quorvane.js build/web/quorvane.wasm build/web/quorvane.data

web-test: web
	$(call install_missing,$(WEB_TEST_PACKAGES))
	tools/web/web-test.sh build/web

clean:
	rm -rf build
