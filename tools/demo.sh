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
  # A first configuration, as the installer would write it (only the keys that matter here).
  printf '%s\r\n' 'AUTOMATISCHES SICHERN=NEIN' 'ARCHIVE=C:\ARCHIVE' 'DRUCKER=C:\DRUCKER.TXT' \
    'EDITOR=P:\KLEDIT.COM' 'LISTER=P:\LIST.COM' 'SCANNER=P:\SCAN.EXE' 'STARC=TEXTE' 'STFILES=*.*' \
    'STQUELL=C:\TEXTE' 'UNTERVERZEICHNISSE=EIN' 'VARIABLE=' 'VERSION=2.3' >"$demo/TROVAM.CNF"
fi
pkg=$PWD/build/pkg
cd "$demo"
# Drive C is the demo, drive P the package, Z the whole machine.
export TROVAM_DRIVES="C=$demo;P=$pkg;Z=/"
export ACNF='C:\TROVAM.CNF'
export TEMP=${TMPDIR:-/tmp}
exec "$pkg/trovam" "$@"
