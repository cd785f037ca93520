#!/usr/bin/env bash
# A backup ARJ does not finish: Esc at the change to the second disk stops ARJ, the failure box
# follows the pause, and nothing is marked as saved (the next "Nur geänderte" would save all).
. "$(dirname "$0")/backup_lib.sh"

truncate -s 1474560 "$image"
# Whether a file carries the times of a backup that saved it.
marked() { python3 -c 'import os, sys; os.getxattr(sys.argv[1], "user.TROVAM.BACKUP")' "$1" 2>/dev/null; }

start_shell
menu 3 7
th_wait 'Teilarchive bestimmter Größe erzeugen ?' || fail "no size question"
th_keys n
th_wait 'Ziellaufwerk ?' || fail "no target question"
th_keys a
th_wait 'gelöscht/formatiert werden?' || fail "no format question"
th_keys n
th_wait 'nur geänderte ?' || fail "no archive-bit question"
th_keys a
th_wait 'Teilung von Dateien' || fail "no splitting question"
th_keys j
th_wait 'Name für das Backup ?' || fail "no name field"
th_keys Enter
th_wait 'Bitte Backup-Diskette Nr. 2 in Laufwerk A: einlegen' 30 || fail "no disk change"
th_keys Escape
th_wait 'Taste drücken ....' 20 || fail "no pause after ARJ"
th_screen | grep -qF 'Fehler beim Archiv-Handling' && fail "the failure box came before the pause"
th_keys Space
th_wait 'ARJ hat den Fehlercode 1 zurückgegeben.' || fail "no failure box"
th_keys Space
menu_back
marked "$src/file1.bin" && fail "a file of a failed backup is marked as saved"
expect_no_temp_files
echo "backup failure test passed"
