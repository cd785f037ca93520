#!/usr/bin/env bash
# Builds the package and starts the shell on a ready-made demo setup: drive C is a demo home with a
# few files and archives, the package directory is the program directory.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
demo=${TROVAM_DEMO_DIR:-$PWD/build/demo}
if [ ! -d "$demo" ]; then
  mkdir -p "$demo/TEXTE/BRIEFE" "$demo/ARCHIVE" "$demo/Projekt Alpha"
  printf 'Hallo Welt\r\n' >"$demo/TEXTE/HALLO.TXT"
  printf 'Sehr geehrte Damen und Herren,\r\n' >"$demo/TEXTE/BRIEFE/AMT.TXT"
  printf 'Notizen zum Projekt\n' >"$demo/Projekt Alpha/Notizen zum Projekt.txt"
  seq 1 2000 >"$demo/TEXTE/ZAHLEN.DAT"
  (cd "$demo/TEXTE" && arj a -r -y "$demo/ARCHIVE/TEXTE.ARJ" '*' >/dev/null)
  (cd "$demo/TEXTE" && zip -qr "$demo/ARCHIVE/TEXTE.ZIP" .)
fi
cd "$demo"
export TROVAM_DRIVES="C=$demo;Z=/"
exec "$OLDPWD/build/pkg/trovam" "$@"
