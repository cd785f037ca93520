#!/bin/bash
# Builds the libFuzzer target of the archive reader with clang (address and undefined-behaviour
# sanitizers) and runs it on seeds: the hand-built fixtures, small archives made by the tools
# that are installed, and small files of the archive corpus when ARCHIVE_CORPUS_DIR names one.
# Not part of ctest. Usage: run_fuzz.sh [SECONDS] [WORK_DIR]
set -euo pipefail

seconds=${1:-180}
work=${2:-${TMPDIR:-/tmp}/archive-fuzz}
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../src" && pwd)

mkdir -p "$work/seeds" "$work/corpus" "$work/findings"
flags=(-std=c++20 -g -O1 -I"$src" -I"$here" -fsanitize=address,undefined -fno-sanitize-recover=undefined)

clang++ "${flags[@]}" -fsanitize=fuzzer "$here/fuzz_reader.cpp" "$src"/archive/*.cpp "$src"/text/cp437.cpp -o "$work/fuzz_reader"
clang++ -std=c++20 -I"$here" "$here/fuzz_seeds.cpp" -o "$work/fuzz_seeds"
"$work/fuzz_seeds" "$work/seeds"

# Archives from the real tools, when they are there.
tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
printf 'line of text\n%.0s' {1..40} > "$tools/a.txt"
mkdir -p "$tools/sub" && echo inner > "$tools/sub/b.txt"
(
  cd "$tools"
  command -v zip >/dev/null && zip -q -X t.zip a.txt sub/b.txt && echo note | zip -q -z t.zip
  command -v bsdtar >/dev/null && bsdtar --format zip -cf s.zip a.txt sub/b.txt
  command -v arj >/dev/null && arj a -y t.arj a.txt sub/b.txt >/dev/null
  command -v arc >/dev/null && arc a t.arc a.txt >/dev/null
  command -v jlha >/dev/null && for l in 0 1 2; do jlha a$l t$l.lzh a.txt sub/b.txt >/dev/null; done
  true
) || true
cp "$tools"/*.zip "$tools"/*.arj "$tools"/*.arc "$tools"/*.lzh "$work/seeds/" 2>/dev/null || true

if [ -n "${ARCHIVE_CORPUS_DIR:-}" ] && [ -d "$ARCHIVE_CORPUS_DIR" ]; then
  find "$ARCHIVE_CORPUS_DIR/tree" "$ARCHIVE_CORPUS_DIR/synth" "$ARCHIVE_CORPUS_DIR/sfx" -type f -size -8k \
    | sort | awk 'NR % 10 == 1 && n++ < 150' | xargs -r cp -t "$work/seeds/"
fi

cd "$work/findings"
"$work/fuzz_reader" -max_total_time="$seconds" -max_len=65536 -timeout=10 -print_final_stats=1 \
  "$work/corpus" "$work/seeds" 2>&1 | tail -25
