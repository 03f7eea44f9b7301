#!/bin/bash
# The whole side-by-side table in one command: glxgears, Extreme Tux Racer, Neverball and the
# race (576x768 at the 60 cap and uncapped, 1440x1920 and 1920x1080 with the automatic scale),
# on 4 cores and on 2, each under its own pinned Xvfb and Mesa's llvmpipe.
#
#   bench/side-by-side/table.sh BUILD_DIR [SCRATCH]
#
# BUILD_DIR holds the game's binary (build/release). SCRATCH (default /tmp/qv-side-by-side, never
# inside the repository) gets the harness of ../shared/perf, the peers' settings and the runs.
# Needs: xvfb mesa-utils neverball extremetuxracer xdotool imagemagick, gcc, root (the racer's
# files are bind-mounted over the password entry's home). Environment: CORES4 (default 0-3),
# CORES2 (default 0,1), REPS (runs of each, default 1; the median is printed), HARNESS (default
# ../shared/perf beside the repository). About 9 minutes with REPS=1.
set -u
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
BUILD=$(cd "${1:?usage: table.sh BUILD_DIR [SCRATCH]}" && pwd)
export PEERPERF=${2:-/tmp/qv-side-by-side}
HARNESS=${HARNESS:-$repo/../shared/perf}
[ -d "$HARNESS" ] || HARNESS=/work/shared/perf
CORES4=${CORES4:-0-3} CORES2=${CORES2:-0,1} REPS=${REPS:-1}
export QVBIN=$BUILD/quorvane
[ -x "$QVBIN" ] || { echo "no game binary at $QVBIN" >&2; exit 1; }
case "$PEERPERF" in "$repo"/*) echo "the scratch folder must be outside the repository" >&2; exit 1 ;; esac

# ---- the harness, once ----
mkdir -p "$PEERPERF"/{tools,home,runs}
cp "$HARNESS"/* "$PEERPERF/tools/"
cp "$here"/qv.sh "$here"/qv_race.sh "$here"/over25.py "$here"/memline.py "$here"/report.py "$PEERPERF/tools/"
cd "$PEERPERF"
[ tools/swapshim.so -nt tools/swapshim.c ] || gcc -O2 -shared -fPIC -o tools/swapshim.so tools/swapshim.c -ldl
[ tools/measure -nt tools/measure.c ] || gcc -O2 -o tools/measure tools/measure.c -lX11 -lXext
[ tools/mono -nt tools/mono.c ] || gcc -O2 -o tools/mono tools/mono.c
cat >> tools/lib.sh <<'EOF'
gamepid() { local p=$GAMEPID c; while c=$(pgrep -P "$p" | head -1) && [ -n "$c" ]; do p=$c; done; echo "$p"; }
memsnap() { local p; p=$(gamepid); cat /proc/$p/smaps_rollup > "$OUT/smaps_$1.txt" 2>/dev/null; }
EOF
# The peers' scripts read memory mid-run too.
sed -i 's/^sleep 3; mark game_start; sleep 13; mark game_end/sleep 3; mark game_start; sleep 6.5; memsnap mid; sleep 6.5; mark game_end/' tools/gears_win.sh
for s in etr_game.sh nb_game.sh; do
  sed -i 's/^for i in 1 2 3 4 5 6; do/for i in 1 2 3; do/; s/^mark game_end; snap game_end/memsnap mid; for i in 1 2 3; do xdotool keydown KEYA; sleep 1; xdotool keyup KEYA; xdotool keydown KEYB; sleep 1; xdotool keyup KEYB; done\nmark game_end; snap game_end/' tools/$s
done
sed -i 's/KEYA/Left/g; s/KEYB/Right/g' tools/etr_game.sh
sed -i 's/KEYA/Up/g; s/KEYB/Down/g' tools/nb_game.sh
# A 1440x1920 race reads its memory mid-run and is measured as long as the others.
mkdir -p home/.cache/mesa_shader_cache home/etrhome/.etr home/.neverball
printf 'width 576\nheight 768\n' > home/.neverball/neverballrc
printf '[fullscreen] 1\n[res_type] 0\n' > home/etrhome/.etr/options.txt

# ---- the X servers, pinned with the games ----
xpids=()
startx() {  # DISPLAY SIZE
  taskset -c "$CORES4" Xvfb "$1" -screen 0 "$2" -nolisten tcp >/dev/null 2>&1 &
  xpids+=($!)
}
stopx() { for p in "${xpids[@]}"; do kill "$p" 2>/dev/null; done; }
trap stopx EXIT
startx :87 1280x1024x24   # glxgears, Neverball, the race at 576x768
startx :88 576x768x24     # Extreme Tux Racer, full screen
startx :89 1920x1920x24   # the race in big windows
sleep 1
DISPLAY=:87 xdotool mousemove 1275 1020; DISPLAY=:88 xdotool mousemove 570 760; DISPLAY=:89 xdotool mousemove 1915 1915

run() {  # SET DISPLAY CORES DURATION RUNNER SCRIPT cmd...
  local set=$1 disp=$2 cores=$3 dur=$4 runner=$5 script=$6; shift 6
  for r in $(seq 1 "$REPS"); do
    DISPLAY=$disp taskset -c "$cores" tools/$runner "$set" "$r" "$dur" "$script" "$@" >/dev/null
  done
}
pinx() { for p in "${xpids[@]}"; do taskset -acp "$1" "$p" >/dev/null; done; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
start=$(date +%s)
for n in 4 2; do
  cores=$([ $n = 4 ] && echo "$CORES4" || echo "$CORES2")
  pinx "$cores"
  # warm caches: one short run of each game, not counted
  if [ $n = 4 ]; then
    DISPLAY=:87 taskset -c "$cores" tools/run1.sh warm 1 8 - glxgears -geometry 576x768 >/dev/null
    DISPLAY=:87 taskset -c "$cores" tools/run1.sh warm 1 8 - tools/qv.sh --autoplay --window 576x768 >/dev/null
    DISPLAY=:88 taskset -c "$cores" tools/run1.sh warm 1 10 - tools/etr_ns.sh >/dev/null
    DISPLAY=:87 taskset -c "$cores" tools/run1_nosdlaudio.sh warm 1 10 - /usr/games/neverball >/dev/null
  fi
  run gears$n :87 "$cores" 20 run1.sh tools/gears_win.sh glxgears -geometry 576x768
  run etr$n :88 "$cores" 27 run1.sh tools/etr_game.sh tools/etr_ns.sh
  run nb$n :87 "$cores" 32 run1_nosdlaudio.sh tools/nb_game.sh /usr/games/neverball
  run qv576_$n :87 "$cores" 30 run1.sh tools/qv_race.sh tools/qv.sh --autoplay --window 576x768
  run qvfree_$n :87 "$cores" 30 run1.sh tools/qv_race.sh tools/qv.sh --autoplay --window 576x768 --max-fps 0
  run qv1440_$n :89 "$cores" 30 run1.sh tools/qv_race.sh tools/qv.sh --autoplay --window 1440x1920
  run qv1080_$n :89 "$cores" 30 run1.sh tools/qv_race.sh tools/qv.sh --autoplay --window 1920x1080
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)
echo "side by side: $(date -u '+%Y-%m-%d %H:%M') UTC, $(( ($(date +%s) - start) / 60 )) min, load $load_before before, $load_after after, $REPS run(s) each, cores $CORES4 / $CORES2, $(basename "$QVBIN") from $BUILD"
python3 tools/report.py "$REPS"
