#!/usr/bin/env bash
# Alt-F10 writes TROVAM.CNF (41 lines, CP437, CR LF, the settings in force) and TROVAM.COL (the
# 38 bytes of the colour table in force) without asking.
. "$(dirname "$0")/files_lib.sh"

mkdir -p "$e2e_home/ARC"
write_cnf "; hand-written" "archive=C:\ARC" "STARC=BACKUP" "STFILES=*.TXT *.DOC" "DRUCKER=lpt2" \
  "VARIABLE=-jm" "VERSION=2.40" "UNTERVERZEICHNISSE=AUS"
colours_before="$e2e_home/colours.before"
cp "$cfg_dir/TROVAM.COL" "$colours_before"

# Waits until a file exists with the given size.
wait_file_size() {
  local i
  for ((i = 0; i < 100; i++)); do [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ] && return 0; sleep 0.05; done
  fail "$1 not written with $2 bytes"
}

start_shell
rm "$cfg_dir/TROVAM.COL"         # written again from the table in force
th_keys F7                       # subdirectories on
th_wait ' -r ' || fail "F7 did not switch -r on"
th_keys M-F10
th_wait '■■■ Datei TROVAM.CNF wird geschrieben... ■■■' || fail "no writing window"
wait_file_size "$cfg_dir/TROVAM.COL" 38
cmp "$cfg_dir/TROVAM.COL" "$colours_before" || fail "TROVAM.COL differs from the colours in force"

expected="$e2e_home/expected.cnf"
sed 's/$/\r/' <<'TEXT' | iconv -f UTF-8 -t CP437 >"$expected"
           ┌──────────────────────────────────────────────┐
           │  Standardkonfigurationsdatei für TROVAM.EXE  │
           └──────────────────────────────────────────────┘

Aufbau:  Schlüsselwort=Parameter

Sollen bei Programmende automatisch alle Einstellungen gespeichert werden?
AUTOMATISCHES SICHERN=NEIN

Pfad, in dem die Archive standardmäßig abgelegt werden sollen:
ARCHIVE=C:\ARC

Druckerschnittstelle (auch Dateinamen möglich):
DRUCKER=lpt2

Externer Texteditor:
EDITOR=

Listprogramm zur Anzeige von Dateien:
LISTER=

Virenscanner (empfohlen: Scan von McAfee):
SCANNER=

Default-Archivname (ohne Extension):
STARC=BACKUP

Default-Dateispezifikation (Wildcards erlaubt):
STFILES=*.TXT *.DOC

Quellpfad (s. Dokumentation):
STQUELL=

Unterverzeichnisse bei Archivierungen berücksichtigen (Switch -r):
UNTERVERZEICHNISSE=EIN

Von ARJ zu benutzende Umgebungsvariable ARJ_SW:
VARIABLE=-jm

Benutzte ARJ-Version (2.30 = 2.3; 2.39/2.4x = 2.4):
VERSION=2.4
TEXT
cnf="$cfg_dir/TROVAM.CNF"
[ "$(wc -l <"$cnf")" = 41 ] || fail "TROVAM.CNF has $(wc -l <"$cnf") lines"
[ "$(grep -c $'\r$' "$cnf")" = 41 ] || fail "not every line of TROVAM.CNF ends in CR LF"
cmp "$cnf" "$expected" || { diff <(iconv -f CP437 "$cnf") <(iconv -f CP437 "$expected") >&2; fail "TROVAM.CNF content"; }

quit_shell
# Without automatic saving the end writes nothing.
cmp "$cnf" "$expected" || fail "TROVAM.CNF changed at the end without /S"
