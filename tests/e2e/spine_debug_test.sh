#!/usr/bin/env bash
# /DEBUG around an ARJ run with a password (/P): the command line is shown with " -g***", never the
# password; ARJ's output and exit code stay on the terminal (also while the clock ticks) until the
# pause on row 25; the status screen comes back.
. "$(dirname "$0")/lib.sh"

press() { tmux send-keys -t "$th_session" "$@"; }
wait_tick() {  # until the wall clock has moved on by two seconds
  local start; start=$(date +%s)
  while [ "$(date +%s)" -lt $((start + 2)) ]; do sleep 0.1; done
}

mkdir -p "$e2e_home/work"
echo inhalt >"$e2e_home/work/datei.txt"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam /debug /p"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"

# 2/4: the archive C:\WORK\TEST (the default archive directory is the package's).
press p; th_wait 'Archivverzeichnis :' || fail "no archive directory prompt"
press M-d; th_text 'C:\WORK'; press Enter
th_wait 'Geben Sie einen neuen Archivnamen ein' || fail "no archive name prompt"
th_text test; press Enter
th_wait ' C:\WORK\TEST ' || fail "archive not set"

# 3/1 asks for the password, then shows what it is going to run.
press Right; th_wait '►Dateien archivieren' || fail "no Packen box"
press Enter; th_wait 'Geben Sie bitte das Paßwort ein' || fail "no password prompt"
th_text geheim; press Enter
th_wait 'Es wird versucht, folgenden ARJ-Befehl auszuführen:' || fail "no debug display"
th_wait 'Z:\USR\BIN\ARJ.EXE u C:\WORK\TEST.ARJ *.* -g***' || fail "command line not shown masked"
th_wait 'Die Umgebungsvariable ARJ_SW hat den Wert:' || fail "ARJ_SW not shown"
th_screen | grep -q geheim && fail "the password is on the screen"

press Space
th_wait 'ARJ hat folgenden Fehlercode ausgegeben: 0' || fail "no exit code report"
th_wait 'Adding    datei.txt' || fail "ARJ's output is not on the terminal"
wait_tick
th_screen | grep -q 'Adding    datei.txt' || fail "ARJ's output vanished while waiting for the key"
press Space
th_wait 'Bitte beliebige Taste drücken ....' || fail "no pause after the run"
expect_row 25 '                      Bitte beliebige Taste drücken ....'
th_screen | grep -q 'Adding    datei.txt' || fail "the pause hides ARJ's output"
press Space
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after the run"
[ -s "$e2e_home/work/TEST.ARJ" ] || fail "no archive written"
found=$(grep -rl geheim "$e2e_home" 2>/dev/null || true)
[ -z "$found" ] || fail "the password was written to: $found"
press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
