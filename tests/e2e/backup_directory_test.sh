#!/usr/bin/env bash
# 3/7 into volumes in a directory of drive D and 4/10 back: the default size gives NAME.000, ...
# of at most 362 496 bytes and NAME.INX in the program directory; the restore gives every file
# back byte for byte with its date. Then "Nur geänderte" after changing two files saves exactly
# those two, extending the backup ("V"), and the restore takes the extension as well; "Ü"
# overwrites the old backup.
. "$(dirname "$0")/backup_lib.sh" 'VERSION=2.3'

# Answers 3/7's questions: fixed size $1 (J/N), D:\BACKUP, all or changed ($2), splitting
# allowed, the name NAME.
backup_to_d() {
  menu 3 7
  th_wait 'Teilarchive bestimmter Größe erzeugen ?' || fail "no size question"
  th_keys "$1"
  if [ "$1" = J ]; then
    th_wait 'Geben Sie bitte die Größe (in Bytes) ein' || fail "no size field"
    expect_cell 15 57 "362496"
    th_keys Enter
  fi
  th_wait 'Ziellaufwerk ? ([Enter] = A:)' || fail "no target question"
  th_keys d
  th_wait ' Zielverzeichnis : ' || fail "no target directory field"
  th_text 'D:\BACKUP'
  th_keys Enter
  th_wait 'Alle Dateien archivieren, oder nur geänderte ?' || fail "no archive-bit question"
  th_keys "$2"
  th_wait 'Teilung von Dateien über Laufwerksgrenzen zulassen ?' || fail "no splitting question"
  th_keys j
  th_wait ' Name für das Backup ? : ' || fail "no name field"
  th_text 'NAME'
  th_keys Enter
}

# The shell starts in D:\BACKUP, so that the restore finds the volumes in drive D's directory.
mkdir -p "$e2e_home/D/BACKUP"
start_shell "$e2e_home/D/BACKUP"
backup_to_d J A
th_wait 'Indexdatei C:\PKG\NAME.INX wird erzeugt.' || fail "no index notice"
after_run 'Creating archive' "the backup did not run"
menu_back
volumes=$(ls "$e2e_home/D/BACKUP")
[ "$(head -1 <<<"$volumes")" = NAME.000 ] || fail "first volume: $volumes"
[ "$(wc -l <<<"$volumes")" -ge 6 ] || fail "too few volumes: $volumes"
for v in "$e2e_home"/D/BACKUP/*; do
  [ "$(stat -c %s "$v")" -le 362496 ] || fail "$v is larger than 362496 bytes"
done
[ -s "$pkg/NAME.INX" ] || fail "no index file"
grep -q 'deep4.bin' "$pkg/NAME.INX" || fail "index lacks a file"
expect_no_temp_files

# 4/10 from D (its current directory holds the volumes) into a new directory.
restore_from() {
  menu 4 10
  th_wait 'Quellaufwerk ? ([Enter] = A:)' || fail "no source question"
  th_keys "$1"
  th_wait ' Zielverzeichnis : ' || fail "no target field"
  th_text "$2"
  th_keys Enter
  th_wait 'Name des Backups? ([Enter] = Suchen):' || fail "no name field"
  th_text "$3"
  th_keys Enter
  th_wait 'Welchen Restore-Modus soll der Trovamat benutzen ?' || fail "no mode window"
  th_text "$4"
}

restore_from d 'C:\RESTORE' '' 'ü'
after_run 'Extracting' "the restore did not run"
menu_back
[ "$(tree_state "$e2e_home/RESTORE")" = "$(tree_state "$src")" ] || fail "restored tree differs"

# Two files change (one only in its time): "Nur geänderte" saves exactly those, in volumes that
# follow the old ones ("V" extends the backup and its index).
old_volumes=$(ls "$e2e_home/D/BACKUP" | wc -l)
echo more >>"$src/file2.bin"
touch "$src/sub/deep3.bin"
backup_to_d N G
th_wait 'Indexdatei C:\PKG\NAME.INX existiert bereits!' || fail "no question for the existing index"
th_wait 'Überschreiben oder verlängern? [Ü/V]' || fail "no Ü/V question"
th_keys v
th_wait 'Indexdatei C:\PKG\NAME.INX wird verlängert.' || fail "index not extended"
after_run 'Creating archive' "the second backup did not run"
menu_back
extension=$(printf 'NAME.%03d' "$old_volumes")
[ -f "$e2e_home/D/BACKUP/$extension" ] || fail "no $extension: $(ls "$e2e_home/D/BACKUP")"
[ "$(arj_names "$e2e_home/D/BACKUP/$extension" | tr '\n' ' ')" = "deep3.bin file2.bin " ] ||
  fail "changed files saved: $(arj_names "$e2e_home/D/BACKUP/$extension")"
[ "$(grep -c '^File Date' "$pkg/NAME.INX")" = 2 ] || fail "index not extended: $(cat "$pkg/NAME.INX")"
# Nothing changed since: nothing to save, nothing runs.
backup_to_d N G
th_wait 'existiert bereits!' || fail "no question for the existing index"
th_keys v
th_wait 'Seit dem letzten Backup wurde keine Datei geändert.' 10 || fail "no notice of nothing changed"
th_keys Space
menu_back
expect_no_temp_files

# The restore takes the extension after the first set.
restore_from d 'C:\RESTORE2' '' 'ü'
after_run 'Extracting' "the restore did not run"
menu_back
[ "$(tree_state "$e2e_home/RESTORE2")" = "$(tree_state "$src")" ] || fail "extended backup restored wrongly"

# "Ü" replaces the old backup and its index.
backup_to_d N A
th_wait 'Überschreiben oder verlängern? [Ü/V]' || fail "no Ü/V question"
th_text 'ü'
th_wait 'Indexdatei C:\PKG\NAME.INX wird erzeugt.' || fail "index not made anew"
after_run 'Creating archive' "the third backup did not run"
menu_back
[ "$(ls "$e2e_home/D/BACKUP" | wc -l)" = "$old_volumes" ] || fail "old volumes left: $(ls "$e2e_home/D/BACKUP")"
[ "$(grep -c '^File Date' "$pkg/NAME.INX")" = 1 ] || fail "old index kept"
expect_no_temp_files
echo "backup directory test passed"
