# The two commands of a fresh Debian machine:
#   make run    installs what is missing, builds the release game and starts it
#   make test   installs what is missing, builds with the sanitizers and runs every test
#   make fuzz   builds the fuzz targets (libFuzzer, ASan, UBSan) and runs each for FUZZ_SECONDS,
#               FUZZ_JOBS at once; findings land in build/fuzz/findings/
# Pass arguments to the game with ARGS, for example: make run ARGS="--headless --frames 120"

PACKAGES := cmake ninja-build g++ clang-14 libclang-rt-14-dev pkg-config \
            libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev \
            libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libopenal-dev libstb-dev libpng-dev libjpeg-dev \
            libcurl4-openssl-dev libimgui-dev fonts-dejavu-core \
            libgl1-mesa-dri libegl-mesa0 libegl-dev xvfb xauth

ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test build deps bench fuzz clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target quorvane

run: build
	./build/release/quorvane $(ARGS)

test: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tools/run-fuzzers.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf build
