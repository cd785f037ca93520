#!/usr/bin/env bash
# The shell starts in a real terminal, shows its status screen, reacts to its function keys and
# ends cleanly with exit code 0.
. "$(dirname "$0")/lib.sh"

mkdir -p "$e2e_home/work"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait ' Akt. Verzeichnis: ' 10 || fail "no status screen"
th_wait 'Aktuelles Archiv' || fail "menu not open at 2/1"
row17=$(th_row 17)
[[ "$row17" == *" C:\\WORK "* ]] || fail "current directory not shown in DOS form: $row17"
expect_row 24 " (ALT-)F1: Hilfe │ F2: stark ◄-► ger.│ (Sft-)F3: Sfx-Ein.│ F4: Rout. │ F5: Alle"
[[ "$(th_row 21)" == *" normal  "* ]] || fail "method label"

th_keys F2            # method: normal -> s.stark
th_wait ' s.stark ' || fail "F2 did not change the method"
th_keys F3            # sfx on: extension EXE
th_wait ' EXE ' || fail "F3 did not switch to EXE"
th_keys F3 F3         # long -> short -> off: back to ARJ
th_wait ' ARJ ' || fail "F3 did not return to ARJ"
th_keys F6            # update mode u -> a
th_wait ' Add  ' || fail "F6 did not change the mode"
th_keys F7            # subdirectories on
th_wait ' -r ' || fail "F7 did not switch -r on"

th_keys F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
