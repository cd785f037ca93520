#!/usr/bin/env bash
# The terminal made smaller while a child program (the lister) has it: the size change reaches the
# child alone, yet on return the shell shows why it cannot draw instead of an 80 x 25 screen
# wrapped into the small terminal; once the terminal fits again, the screen and the keys are back.
. "$(dirname "$0")/lib.sh"

mkdir -p "$e2e_home/work"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"
open_lister

tmux resize-window -t "$th_session" -x 60 -y 20
th_keys q
th_wait "Das Terminal ist zu klein: 60 x 20 Zeichen" || fail "no message for the small terminal after the lister"
th_screen | grep -qF '▓' && fail "the shell's screen is drawn into the small terminal"
tmux resize-window -t "$th_session" -x 80 -y 25
th_wait 'F10: Ende' || fail "screen not back after enlarging"
wait_cell 7 49 '│►Starten des Listers'
th_keys F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
echo PASS
