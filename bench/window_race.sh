#!/bin/sh
# The race in a 576x768 window under Mesa's software renderer (llvmpipe) on 2 cores, played by
# the steering bot: the game's own figures (frames per second and the longest frame after the
# first second, frames over 25 ms, CPU cores used, peak memory, templates instantiated after the
# first race) and the process's as /usr/bin/time sees them.
# Targets: 60 frames per second held, no frame over 25 ms, under 1.0 core, under 100 MB, no
# template instantiated after the first race.
#
#   bench/window_race.sh [build folder] [races] [stage]     (defaults: build/release 3 1)
set -eu
build=${1:-build/release}
races=${2:-3}
stage=${3:-1}
data=$(mktemp -d /tmp/quorvane-window-race-XXXXXX)
trap 'rm -rf "$data"' EXIT
LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2 \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  /usr/bin/time -f "process: %e s wall, %U s user, %S s system, peak memory %M KB" \
  taskset -c 0,1 "$build/quorvane" --autoplay --races "$races" --stage "$stage" --window 576x768 \
  --data-dir "$data" 2>&1 | grep -E "^(Race:|races:|stage |frames:|cpu:|templates|process:|ERROR)"
