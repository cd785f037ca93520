#!/bin/bash
# Speed of the finders over the corpus's tree (about 3,000 files), whole process against whole
# process: findarc against find reading the first 128 bytes of every file, finde against find
# printing every file's path and size. Not run by ctest.
#   bench/finders_bench.sh [PKG_DIR] [CORPUS_DIR]
# PKG_DIR defaults to build/pkg (build it without sanitizers for a fair figure); CORPUS_DIR to
# build/archive-corpus (ctest -R archive_corpus_build makes it).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
pkg=$(realpath "${1:-$here/build/pkg}")
corpus=$(realpath "${2:-$here/build/archive-corpus}")
tree=$corpus/tree
for program in finde findarc; do [ -x "$pkg/$program" ] || { echo "no $program in $pkg" >&2; exit 1; }; done
[ -d "$tree" ] || { echo "no corpus tree at $tree (ctest -R archive_corpus_build)" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine is needed (tools/deps.sh installs it)" >&2; exit 1; }

# The tree is drive C and the only drive searched.
export TROVAM_DRIVES="C=$tree" FF=C
unset TMPARC TEMP TMP TEMP4DOS
cd "$tree"

# Mean wall time of a command in milliseconds (finde's exit code is its total in megabytes).
measure() {
  hyperfine -N -i --warmup 5 --min-runs 40 --export-json /tmp/finders_bench.$$.json "$1" >/dev/null 2>&1
  python3 -c "import json,sys; print('%.1f' % (json.load(open(sys.argv[1]))['results'][0]['mean'] * 1000))" /tmp/finders_bench.$$.json
  rm -f /tmp/finders_bench.$$.json
}

printf '%-9s %-46s %9s %9s %7s %6s\n' program peer "peer ms" "ours ms" ratio goal
row() {
  local program=$1 peer=$2 goal=$3 peer_ms ours_ms
  peer_ms=$(measure "$peer")
  ours_ms=$(measure "$pkg/$program *.*")
  printf '%-9s %-46s %9s %9s %7s %6s\n' "$program" "$peer" "$peer_ms" "$ours_ms" \
    "$(python3 -c "print('%.2f' % ($ours_ms / $peer_ms))")" "$goal"
}
echo "tree: $(find "$tree" -type f | wc -l) files in $(find "$tree" -type d | wc -l) directories"
row findarc "find $tree -type f -exec head -c 128 {} +" 2.00
row finde "find $tree -type f -printf '%p %s\n'" 1.20
