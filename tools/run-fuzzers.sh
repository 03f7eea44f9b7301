#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a given time, several at once.
#   tools/run-fuzzers.sh BUILD_DIR SECONDS JOBS [NAME...]
# Each target starts from its seed inputs (BUILD_DIR/fuzz-seeds.txt) and keeps what it finds new in
# BUILD_DIR/fuzz-corpus/NAME; crashes go to BUILD_DIR/findings/NAME/, the log to BUILD_DIR/fuzz-logs/.
# Prints the executions of each target and fails when one found something.
set -uo pipefail
build=${1:?build folder}
seconds=${2:-60}
jobs=${3:-4}
shift 3 || true
wanted=" $* "

run_one() {
  local build=$1 seconds=$2 name=$3
  shift 3
  local corpus=$build/fuzz-corpus/$name findings=$build/findings/$name log=$build/fuzz-logs/$name.log
  mkdir -p "$corpus" "$findings" "$build/fuzz-logs"
  local seeds=()
  for s in "$@"; do [ -e "$s" ] && seeds+=("$s"); done
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1
  local rc=$?
  local execs
  execs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  printf '%-16s %12s executions  %s\n' "$name" "${execs:-?}" "$([ $rc -eq 0 ] && echo clean || echo "FINDING (see $log)")"
  return $rc
}
export -f run_one

status=0
while read -r name inputs; do
  [ -z "$name" ] && continue
  if [ "$wanted" != "  " ] && [[ "$wanted" != *" $name "* ]]; then continue; fi
  echo "$build $seconds $name $inputs"
done <"$build/fuzz-seeds.txt" | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ || status=1
exit $status
