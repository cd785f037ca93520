#!/usr/bin/env bash
# Builds the package and starts the shell on a ready-made demo setup: drive C is a demo home with a
# few files and archives, the package directory is the program directory.
set -euo pipefail
cd "$(dirname "$0")/.."
# A quiet build: its output is shown only when it fails. TROVAM_DEMO_PKG names a package
# directory that is already built (the tests use their own).
pkg=${TROVAM_DEMO_PKG:-}
if [ -z "$pkg" ]; then
  mkdir -p build
  log=build/demo-build.log
  if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build -j"$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
  fi
  pkg=$PWD/build/pkg
fi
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
# Everything the demo writes stays in the demo: its own colour and routine files (saving colours
# or routines would otherwise overwrite the package's), its temporary directory.
[ -f "$demo/TROVAM.COL" ] || cp "$pkg/TROVAM.COL" "$demo/TROVAM.COL"
[ -f "$demo/TROVAM.ROU" ] || cp "$pkg/TROVAM.ROU" "$demo/TROVAM.ROU"
mkdir -p "$demo/TEMP"
cd "$demo"
# Drive C is the demo, drive P the package, Z the whole machine.
export TROVAM_DRIVES="C=$demo;P=$pkg;Z=/"
export ACNF="$demo/TROVAM.CNF" ACOL="$demo/TROVAM.COL" AROU="$demo/TROVAM.ROU"
export TEMP="$demo/TEMP" TMPDIR="$demo/TEMP"
exec "$pkg/trovam" "$@"
