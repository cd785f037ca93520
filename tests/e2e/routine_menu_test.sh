#!/usr/bin/env bash
# Routine archiving in a real terminal: TROVAM.ROU read at start-up, the routine menu on F4 with
# its jobs, clock and labels, F2 and "A" running ARJ's update, Tab and S changing the switches, the
# editor (2/8) saving the 25 lines, /R, and /A /WARTEN pausing after every job. A job's files are
# stored with their paths below the drive's root, as DOS ARJ stores them.
. "$(dirname "$0")/archive_lib.sh"

work="$e2e_home/work"
cfg="$cfg_dir"
printf '%s\r\n' 'Meine Routinen' 'f2=<klein> c:\src\*.txt' '   F2=<TEXTE> C:\SRC\*.TXT   ' \
  'F9=<BRIEFE> C:\SRC\*.DOC' '^F2=<ALLES> C:\SRC\*.*' >"$cfg/TROVAM.ROU"

start() {
  e2e_start "$work" "ACNF='$cfg/TROVAM.CNF' ACOL='$cfg/TROVAM.COL' AROU='$cfg/TROVAM.ROU' $TROVAM_PKG_DIR/trovam $*"
}
arj_listing() { arj v "$1" 2>/dev/null; }
menu_shown() { th_wait '■■■ Routine-Menü ■■■' "${1:-5}" || fail "routine menu not shown"; }
# The jobs at their columns: F2-F9 from column 20, Ctrl-F2-Ctrl-F9 from column 47, rows 7-14.
expect_jobs() {
  wait_cell 7 20 "F2 = TEXTE"
  expect_cell 14 20 "F9 = BRIEFE"
  expect_cell 7 47 "^F2 = ALLES"
  expect_cell 8 20 "           "  # no line in the file for F3: nothing shown
}
pause_shown() { th_wait 'Bitte beliebige Taste drücken ....' 20 || fail "${1:-no pause}"; }

start
th_wait ' Akt. Verzeichnis: ' 10 || fail "no status screen"
th_keys F4
menu_shown
expect_jobs
expect_cell 22 13 " aus "
expect_cell 22 53 " aus  "
[[ "$(cell 2 70 10)" =~ ^\ [\ 0-9][0-9]:[0-5][0-9]:[0-5][0-9]\ $ ]] || fail "no clock at column 70, row 2: [$(cell 2 70 10)]"

# F2: ARJ's update of the job's files, without subdirectories, then the pause.
th_keys F2
pause_shown "no pause after F2"
grep -q 'Readme.txt' <<<"$(arj_listing "$arc/TEXTE.ARJ")" || fail "F2 did not archive Readme.txt"
grep -q 'deep.txt' <<<"$(arj_listing "$arc/TEXTE.ARJ")" && fail "F2 took subdirectories"
# C:\SRC\*.TXT is stored as DOS ARJ stores it, below the drive's root: SRC/Readme.txt.
grep -qx '[0-9][0-9][0-9]) SRC/Readme.txt' <<<"$(arj_listing "$arc/TEXTE.ARJ")" ||
  fail "F2 stored: $(arj_listing "$arc/TEXTE.ARJ" | grep -E '^[0-9]{3}\)')"
th_keys Space
menu_shown
expect_jobs

# Tab and S: subdirectories on and the long self-extractor; "A" runs every job without a pause.
th_keys Tab
wait_cell 22 13 " ein "
th_keys S
wait_cell 22 53 " lang "
th_keys a
wait_until test -f "$arc/ALLES.ARJ" || fail "A did not run Ctrl-F2"
menu_shown 20  # the menu comes back when the last job has ended
expect_jobs
grep -q 'sub/deep.txt' <<<"$(arj_listing "$arc/TEXTE.ARJ")" || fail "A did not take subdirectories"
grep -q 'UPPER.DOC' <<<"$(arj_listing "$arc/BRIEFE.ARJ")" || fail "A did not run F9"
[ "$(head -c 2 "$arc/ALLES.ARJ" | od -An -tx1 | tr -d ' ')" != "60ea" ] || fail "S did not make a self-extractor"

th_keys F1
th_wait 'Hilfe: Routine-Konfiguration' || fail "F1 did not show the help page"
th_keys Space
menu_shown
th_keys Escape
th_wait ' Akt. Verzeichnis: ' || fail "Esc did not return to the status screen"

# The editor: F2 kept, F3 typed, F10 at F4 keeps the rest; saved under the same name.
th_keys Home Down Down Down Down Down Down Down Enter  # entry 2/8 of the open box
th_wait ' Archivname für [F2] :  ' || fail "2/8 did not ask for F2's archive"
th_keys Enter
th_wait 'Dateien für [F2] :' || fail "2/8 did not ask for F2's files"
th_keys Enter
th_wait ' Archivname für [F3] :  ' || fail "2/8 did not go on to F3"
th_text 'neu'
th_keys Enter
th_wait 'Dateien für [F3] :' || fail "2/8 did not ask for F3's files"
th_text 'c:\src\*.doc\'
th_keys Enter
th_wait ' Archivname für [F4] :  ' || fail "2/8 did not go on to F4"
th_keys F10
th_wait 'Einstellungen sichern [J/N] ?' || fail "no save question"
th_keys j
th_wait 'Geben Sie einen gültigen Dateinamen ein' || fail "no file name"
th_keys Enter
expected=$(printf '%s\r\n' \
  '           ┌─────────────────────────────────────────────┐' \
  '           │  Routinekonfigurationsdatei für TROVAM.EXE  │' \
  '           └─────────────────────────────────────────────┘' \
  '' 'Aufbau:  Funktionstaste=<Archivname> Dateispezifikation' '         (^ = [CTRL-])' '' \
  'Tastenbelegung möglich von [F2] bis [F9] und [CTRL-F2] bis [CTRL-F9]' '' \
  'F2=<TEXTE> C:\SRC\*.TXT' 'F3=<NEU> C:\SRC\*.DOC' 'F4=<> ' 'F5=<> ' 'F6=<> ' 'F7=<> ' 'F8=<> ' \
  'F9=<BRIEFE> C:\SRC\*.DOC' '^F2=<ALLES> C:\SRC\*.*' '^F3=<> ' '^F4=<> ' '^F5=<> ' '^F6=<> ' '^F7=<> ' \
  '^F8=<> ' '^F9=<> ' | iconv -f UTF-8 -t CP437 | od -An -tx1)
wait_until test "$(od -An -tx1 <"$cfg/TROVAM.ROU")" = "$expected" ||
  fail "TROVAM.ROU is not the 25 lines: $(iconv -f CP437 -t UTF-8 <"$cfg/TROVAM.ROU" | cat -A)"
th_wait ' Akt. Verzeichnis: ' || fail "the editor did not end"
th_keys F4
menu_shown
wait_cell 8 20 "F3 = NEU"
th_keys Escape
th_wait ' Akt. Verzeichnis: ' || fail "Esc did not leave the routine menu"
th_keys F10
[ "$(th_rc 10)" = 0 ] || fail "the shell did not end"
tmux kill-session -t "$th_session" 2>/dev/null || true

# /R: the routine menu instead of the main menu; leaving it ends the shell.
start /R
menu_shown 10
wait_cell 8 20 "F3 = NEU"
th_keys q
[ "$(th_rc 10)" = 0 ] || fail "/R did not end when the menu was left"
tmux kill-session -t "$th_session" 2>/dev/null || true

# /A /WARTEN: a pause after every job, before the next one starts; then the shell ends.
rm -f "$arc"/*
printf '%s\r\n' 'F2=<TEXTE> C:\SRC\*.TXT' '^F9=<LETZTE> C:\SRC\*.DOC' >"$cfg/TROVAM.ROU"
start /A /WARTEN
pause_shown "no pause after the first job"
[ -f "$arc/TEXTE.ARJ" ] || fail "the first job did not run"
[ ! -e "$arc/LETZTE.ARJ" ] || fail "the second job ran before the pause ended"
th_keys Space
wait_until test -f "$arc/LETZTE.ARJ" || fail "the second job did not run after the pause"
pause_shown "no pause after the second job"
[ "$(th_rc 0)" = none ] || fail "the shell ended before the last pause"
th_keys Space
[ "$(th_rc 10)" = 0 ] || fail "/A /WARTEN: exit code $(th_rc 0)"
th_wait 'Routine Ctrl-F9: Archiv C:\ARC\LETZTE.ARJ, ARJ-Fehlercode 0' || fail "no summary line after the screen"
