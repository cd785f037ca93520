#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour sanitizers, every
# library instrumented) and runs each of them for the given time, some side by side.
#   tests/fuzz/run_fuzz.sh [SECONDS] [TARGET...]     (default 300 seconds, every target)
# Each target starts from its seeds (tests/fuzz/seeds/NAME) and the corpus it grew in earlier runs
# (build-fuzz/corpus/NAME). An input that breaks a target is written to tests/fuzz/crashes/NAME:
# mend the fault and commit the input, which the test fuzz_replay_NAME then replays on every run.
# FUZZ_JOBS targets run at once (default 4); FUZZ_BUILD names the build directory.
set -euo pipefail
seconds=${1:-300}
shift || true
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-4}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTROVAM_FUZZ=ON >/dev/null
cmake --build "$build" -j8 --target fuzz_targets >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/fuzz/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

# One target: its log goes to build-fuzz/logs/NAME.log, its last lines to the screen.
fuzz_one() {
  local name=$1 crashes="$root/tests/fuzz/crashes/$1" corpus="$build/corpus/$1"
  mkdir -p "$crashes" "$corpus" "$build/logs"
  local rc=0
  (cd "$build" && "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "$root/tests/fuzz/seeds/$name") \
    >"$build/logs/$name.log" 2>&1 || rc=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$' || echo '?')
  if [ "$rc" -eq 0 ]; then
    printf '%-16s clean, %s runs\n' "$name" "$runs"
  else
    printf '%-16s FAILED (exit %s), see %s and %s\n' "$name" "$rc" "$build/logs/$name.log" "$crashes"
  fi
  rmdir "$crashes" 2>/dev/null || true  # keep the folder only when it holds an input
  return "$rc"
}

failed=0
running=0
for name in "${targets[@]}"; do
  fuzz_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
