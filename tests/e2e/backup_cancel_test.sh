#!/usr/bin/env bash
# Esc at every question of 3/7 and 4/10 runs nothing: no volume, no formatting, no extraction,
# the old index kept, no batch file or list file left behind, the directories as they were.
. "$(dirname "$0")/backup_lib.sh" 'VERSION=2.4'

truncate -s 1474560 "$image"
image_sum=$(md5sum <"$image")
printf 'old index\n' >"$pkg/TEST.INX"

# The status screen shows C:\ as the current directory.
expect_current_dir() { th_screen | grep -qF '▓▓▓ C:\ ▓' || fail "Esc at $1 left another current directory"; }

expect_nothing_done() {
  menu_back 10 "no menu after Esc at $1"
  expect_no_temp_files
  [ -z "$(find "$disk" "$e2e_home/D" -mindepth 1)" ] || fail "Esc at $1 wrote: $(find "$disk" "$e2e_home/D" -mindepth 1)"
  [ "$(md5sum <"$image")" = "$image_sum" ] || fail "Esc at $1 formatted the disk"
  [ "$(cat "$pkg/TEST.INX")" = "old index" ] || fail "Esc at $1 touched the index"
  expect_current_dir "$1"
}

# The answers of 3/7 to a floppy target with formatting, as far as question $1; Esc there.
backup_until() {
  local stop=$1 step answers=(n Enter j h a j n Enter v)
  local questions=('Teilarchive bestimmter Größe erzeugen ?' 'Ziellaufwerk ?' 'gelöscht/formatiert werden?'
    'High (1,44M) Density Disks?' 'nur geänderte ?' 'Teilung von Dateien' 'reservieren ?' 'Name für das Backup ?'
    'Überschreiben oder verlängern? [Ü/V]' 'Paßwort ein')
  menu 3 7
  for ((step = 0; step <= stop; step++)); do
    th_wait "${questions[$step]}" || fail "question $step not asked"
    if ((step == stop)); then th_keys Escape; else th_keys "${answers[$step]}"; fi
  done
  expect_nothing_done "${questions[$stop]}"
}

start_shell
th_keys S-F6  # password mode
th_wait 'PW: ' || fail "no status screen"
for stop in 0 1 2 3 4 5 6 7 8 9; do backup_until $stop; done
# The size field and the target directory field.
menu 3 7
th_wait 'Teilarchive bestimmter Größe erzeugen ?' || fail "no size question"
th_keys j
th_wait 'Geben Sie bitte die Größe (in Bytes) ein' || fail "no size field"
th_keys Escape
expect_nothing_done "the size field"
menu 3 7
th_wait 'Teilarchive bestimmter Größe erzeugen ?' || fail "no size question"
th_keys n
th_wait 'Ziellaufwerk ?' || fail "no target question"
th_keys d
th_wait ' Zielverzeichnis : ' || fail "no target field"
th_keys Escape
expect_nothing_done "the target directory field"

# 4/10: a backup on drive D; Esc at each step.
(cd "$src" && arj a "$e2e_home/D/NAME.000" -vv362496 -y file1.bin >/dev/null)
printf 'old index\n' >"$pkg/TEST.INX"
restore_until() {
  local stop=$1 step answers=(d Enter 'NAME Enter' x)
  local questions=('Quellaufwerk ?' ' Zielverzeichnis : ' 'Name des Backups?' 'Restore-Modus')
  menu 4 10
  for ((step = 0; step <= stop; step++)); do
    th_wait "${questions[$step]}" || fail "restore question $step not asked"
    # shellcheck disable=SC2086 # an answer may be several keys
    if ((step == stop)); then th_keys Escape; else th_keys ${answers[$step]}; fi
  done
  menu_back 10 "no menu after Esc at ${questions[$stop]}"
  [ ! -e "$e2e_home/file1.bin" ] || fail "Esc at ${questions[$stop]} extracted"
  expect_current_dir "${questions[$stop]}"
}
for stop in 0 1 2 3; do restore_until $stop; done
# The first-disk request of a floppy and the box for a backup that is not there.
menu 4 10
th_wait 'Quellaufwerk ?' || fail "no source question"
th_keys Enter
th_wait 'Bitte erste Backup-Diskette in Laufwerk A:' || fail "no first-disk request"
th_keys Escape
menu_back
menu 4 10
th_wait 'Quellaufwerk ?' || fail "no source question"
th_keys d
th_wait ' Zielverzeichnis : ' || fail "no target field"
th_keys Enter
th_wait 'Name des Backups?' || fail "no name field"
th_text 'OTHER'
th_keys Enter
th_wait 'Datei(en) OTHER.000 oder OTHER.ARJ auf Laufwerk D: nicht gefunden !' || fail "no not-found box"
th_keys Escape
menu_back
[ ! -e "$e2e_home/file1.bin" ] || fail "a restore ran"
expect_no_temp_files
echo "backup cancel test passed"
