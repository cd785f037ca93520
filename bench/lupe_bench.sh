#!/bin/bash
# Listing speed of lupe against the fastest peer lister of each format, whole process against
# whole process, on the 10,000-member archives of the corpus. Not run by ctest.
#   bench/lupe_bench.sh [LUPE] [CORPUS_DIR]
# LUPE defaults to build/pkg/lupe (build it without sanitizers for a fair figure); the corpus
# is generated into CORPUS_DIR (default /tmp/lupe_bench_corpus) when it is not there yet.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
lupe=${1:-$here/build/pkg/lupe}
corpus=${2:-/tmp/lupe_bench_corpus}
[ -x "$lupe" ] || { echo "no lupe at $lupe" >&2; exit 1; }
bash "$here/tools/corpus/ensure_corpus.sh" "$corpus" >/dev/null

export TROVAM_DRIVES="C=$corpus;Z=/"
cd "$corpus"

# Mean wall time of a command in milliseconds.
measure() {
  if command -v hyperfine >/dev/null; then
    hyperfine -N --warmup 3 --min-runs 20 --export-json /tmp/lupe_bench.$$.json "$1" >/dev/null 2>&1
    python3 -c "import json,sys; print('%.1f' % (json.load(open(sys.argv[1]))['results'][0]['mean'] * 1000))" /tmp/lupe_bench.$$.json
    rm -f /tmp/lupe_bench.$$.json
  else
    local runs=20 start end
    for _ in 1 2 3; do sh -c "$1" >/dev/null 2>&1 || true; done
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do sh -c "$1" >/dev/null 2>&1 || true; done
    end=$(date +%s%N)
    echo $(( (end - start) / runs / 1000000 ))
  fi
}

printf '%-10s %-22s %10s %10s %7s\n' archive peer "peer ms" "lupe ms" ratio
while read -r file peer; do
  [ -f "$file" ] || continue
  peer_ms=$(measure "$peer $file")
  lupe_ms=$(measure "$lupe $file")
  ratio=$(python3 -c "print('%.2f' % ($lupe_ms / $peer_ms))")
  printf '%-10s %-22s %10s %10s %7s\n' "$(basename "$file")" "$peer" "$peer_ms" "$lupe_ms" "$ratio"
done <<'LIST'
big/BIG.ZIP 7z l
big/BIG.ARJ 7z l
big/BIG.ARC arc l
big/BIG0.LZH lhasa l
big/BIG1.LZH lhasa l
big/BIG2.LZH lhasa l
big/BIG.LZS lhasa l
big/BIG.ZOO lsar -l
big/BIG.LBR lsar -l
LIST
echo "goal: ratio 0.50 or less (half the peer's time)"
