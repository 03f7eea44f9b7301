#!/usr/bin/env bash
# kill -9 during the game's saves, N times: counts torn files and the temporaries left behind
# (before and after the next start, which removes them).
#   tools/kill-during-save.sh [N] [profile|sound|both] [SAVE_STRESS_BINARY]
set -euo pipefail
runs=${1:-1000}
only=${2:-both}
bin=${3:-build/release/bench/save_stress}
dir=$(mktemp -d /tmp/quorvane-kill-XXXXXX)
trap 'rm -rf "$dir"' EXIT
torn=0 before=0 after=0 killed_mid=0
for ((i = 1; i <= runs; i++)); do
  "$bin" loop "$dir" "$only" &
  pid=$!
  # 1 to 30 ms of saving, so kills land anywhere in a save
  sleep "0.0$(printf '%02d' $((RANDOM % 30 + 1)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  ls -a "$dir" | grep -q '\.tmp-' && killed_mid=$((killed_mid + 1))
  read -r _ t _ b _ a < <("$bin" start "$dir")
  torn=$((torn + t)) before=$((before + b)) after=$((after + a))
done
echo "saving $only: kills: $runs  torn files: $torn  kills that left a temporary: $killed_mid  temporaries found at start: $before  left after start: $after"
