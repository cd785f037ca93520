#!/usr/bin/env bash
# The status screen's function keys, pressed while the menu is open, change what the screen shows.
. "$(dirname "$0")/lib.sh"
press() { tmux send-keys -t "$th_session" "$@"; }  # the wait that follows is on the screen

mkdir -p "$e2e_home/work/quelle"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"

# F2: the method cycles through all seven labels and back; the switch line follows.
for label in " s.stark " " stark   " " gering  " " schwach " " s.schw. " " keine   " " normal  "; do
  press F2
  wait_cell 21 54 "$label"
done
press F2
wait_cell 22 20 " -wC:\\TMP -jm "
press F2 F2 F2 F2 F2 F2  # back to normal
wait_cell 21 54 " normal  "

# F3: long, short, off; the extension follows. Shift-F3 sets the plain extension that F3 returns to.
press F3;  wait_cell 21 64 " lang ";  expect_cell 21 72 " EXE "
press F3;  wait_cell 21 64 " kurz ";  expect_cell 22 20 " -wC:\\TMP  -je1 "
press F3;  wait_cell 21 64 " aus ";   expect_cell 21 72 " ARJ "
press S-F3
th_wait 'Geben Sie eine neue Archivextension ein' || fail "Shift-F3 shows no prompt"
th_text "zip"; th_keys Enter
wait_cell 21 72 " ZIP "
press F3 F3; wait_cell 21 72 " EXE "
press F3;    wait_cell 21 72 " ZIP "

# F6 cycles the update mode; F7, F8 and Shift-F6 switch -r, -jt and the password mode.
for mode in " Add  " " Frsh " " Move " " Updt "; do press F6; wait_cell 16 74 "$mode"; done
press F7;   wait_cell 19 54 " ein "
press F8;   wait_cell 19 64 " ein "
press S-F6; wait_cell 19 72 " ein "
wait_cell 22 20 " -wC:\\TMP  -r  -jt -g "
press F7 F8 S-F6
wait_cell 19 54 " aus "; wait_cell 19 64 " aus "; wait_cell 19 72 " aus "

# F9 edits the file mask; Alt-F7 the source directory, Shift-F7 clears it.
press F9
th_wait 'Geben Sie eine neue Dateispezifikation ein' || fail "F9 shows no prompt"
th_text "*.txt"; th_keys Enter
wait_cell 19 4 " *.TXT "
press M-F7
th_wait 'Quellverzeichnis' || fail "Alt-F7 shows no prompt"
th_text 'c:\work\quelle'; th_keys Enter
wait_cell 17 54 " C:\\WORK\\QUELLE "
press S-F7
wait_cell 17 54 " keiner "

# Shift-F9 names the archive inside the archive directory.
press S-F9
th_wait 'Geben Sie einen neuen Archivnamen ein' || fail "Shift-F9 shows no prompt"
th_text "mein"; th_keys Enter  # the first key empties the field
[[ "$(cell 21 4 50)" =~ ^\ [A-Z]:\\.*\\MEIN\ ▓ ]] || fail "archive name: $(th_row 21)"

press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
