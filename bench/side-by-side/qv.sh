#!/bin/bash
# the game with a fresh data folder each run
d=$(mktemp -d /tmp/quorvane-perf-XXXXXX)
exec "$QVBIN" --data-dir "$d" "$@"
