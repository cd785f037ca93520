#!/usr/bin/env bash
# Builds the archive corpus into DIR unless DIR already holds one made by the same generator:
#   ensure_corpus.sh DIR
# The corpus is built beside DIR and moved into place whole, so an interrupted build leaves none.
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
stamp=$(cat "$here"/*.py | md5sum | cut -d' ' -f1)
[ "$(cat "$dir/GENERATOR" 2>/dev/null)" = "$stamp" ] && exit 0
rm -rf "$dir.new"
python3 "$here/make_corpus.py" "$dir.new"
echo "$stamp" >"$dir.new/GENERATOR"
rm -rf "$dir"
mv "$dir.new" "$dir"
