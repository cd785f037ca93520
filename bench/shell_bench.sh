#!/bin/bash
# Speed of the shell against mc on a pseudo-terminal: every row of the goal table in one run.
# Not run by ctest.
#   bash bench/shell_bench.sh [PKG_DIR] [WORK_DIR] [RUNS] [BEFORE_PKG_DIR]
# PKG_DIR defaults to build/pkg (a Release build: cmake -S . -B build -DCMAKE_BUILD_TYPE=Release);
# the fixtures (61,000 small archives and one of 10,000 members) are made in WORK_DIR
# (default /tmp/trovam_shell_bench) the first time and kept for later runs. BEFORE_PKG_DIR, when
# given, is an earlier build measured the same way, for its ratios beside the new ones.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
pkg=${1:-$here/build/pkg}
work=${2:-/tmp/trovam_shell_bench}
runs=${3:-5}
before=${4:-}
[ -x "$pkg/trovam" ] || { echo "no trovam in $pkg" >&2; exit 1; }
exec python3 "$here/bench/shell_bench.py" --pkg "$pkg" --work "$work" --runs "$runs" ${before:+--before "$before"}
