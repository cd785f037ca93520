#!/usr/bin/env bash
# While the terminal is smaller than 80 x 25 the shell shows why and carries out no key: keys typed
# then are dropped, not run unseen. Once the terminal fits again, the screen and the keys are back.
. "$(dirname "$0")/lib.sh"

press() { tmux send-keys -t "$th_session" "$@"; }
mkdir -p "$e2e_home/work"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"
press F2; th_wait ' s.stark ' || fail "F2 does not switch the method"
before=$(th_screen | sed 1d)  # without the clock's row

tmux resize-window -t "$th_session" -x 70 -y 20
th_wait "Das Terminal ist zu klein: 70 x 20 Zeichen" || fail "no message for the small terminal"
press F2          # would switch the method back
press Down        # would move in the menu
press F10         # would end the shell
sleep 0.3         # keys that are carried out act within this time
tmux resize-window -t "$th_session" -x 80 -y 25
th_wait ' s.stark ' || fail "screen not back after enlarging"
[ "$(th_rc 0)" = none ] || fail "a key typed while too small ended the shell"
[ "$(th_screen | sed 1d)" = "$before" ] || fail "keys typed while too small were carried out"
press F2; th_wait ' stark   ' || fail "keys do not work once the terminal fits"
press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
