#!/bin/bash
# The screen layer in a real terminal: keys sent by tmux arrive as our codes, a message box stands
# where it should, the terminal is handed back around a child and restored at the end and on SIGTERM.
set -u
. "$TROVAM_SOURCE_DIR/tests/tmux_driver.sh"
demo="$TROVAM_BUILD_DIR/tests/ui/ui_screen_demo"
work=$(mktemp -d)
trap 'th_stop; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; th_screen >&2; failures=$((failures + 1)); }
flag() { tmux display -p -t "$th_session" "#{$1}"; }
# Waits until the key log has n lines.
wait_log() {
  local i
  for ((i = 0; i < 100; i++)); do [ "$(wc -l <"$work/keys.log")" -ge "$1" ] && return 0; sleep 0.05; done
  return 1
}
check_restored() {
  [ "$(flag alternate_on)" = 0 ] || fail "$1: still in the alternate screen"
  [ "$(flag mouse_any_flag)" = 0 ] || fail "$1: mouse motion reporting still on"
  [ "$(flag cursor_flag)" = 1 ] || fail "$1: cursor still hidden"
  th_screen | grep -qF "Vor dem Start" || fail "$1: the terminal's own screen is not back"
  th_screen | grep -qF "░" && fail "$1: our screen is still shown"
}

[ -x "$demo" ] || { echo "demo not built: $demo" >&2; exit 1; }
th_start "$work" "$demo $work/keys.log $work/pid"
th_wait "Bitte Taste drücken..." || fail "no message box"

# The box: lines of 28 and 7 characters give columns 25 to 55, rows 8 to 15, shadow at 56 and row 16.
[ "$(flag alternate_on)" = 1 ] || fail "not in the alternate screen"
th_row 8 | grep -qF "░┌─────────────────────────────┐░" || fail "top frame row"
th_row 10 | grep -qF "░│ ■■■ Prüfung der Tasten ■■■  │░" || fail "first line"
th_row 12 | grep -qF "░│           Fehler            │░" || fail "second line"
th_row 14 | grep -qF "░│   Bitte Taste drücken...    │░" || fail "press-key line"
th_row 15 | grep -qF "░└─────────────────────────────┘░" || fail "bottom frame row"
th_colours | sed -n 12p | grep -qF $'\e[5m' || fail "second line does not blink"

# Too small a terminal gets a message instead of a broken screen, and the screen comes back.
tmux resize-window -t "$th_session" -x 70 -y 20
th_wait "Das Terminal ist zu klein: 70 x 20 Zeichen" || fail "no message for a small terminal"
tmux resize-window -t "$th_session" -x 80 -y 25
th_wait "Bitte Taste drücken..." || fail "screen not back after enlarging"
th_row 10 | grep -qF "░│ ■■■ Prüfung der Tasten ■■■  │░" || fail "box not redrawn after enlarging"

th_keys Enter
th_wait "Bereit" || fail "box did not close on Enter"

expected=()
send() { th_keys "$@"; }
keys=()
for n in 1 2 3 4 5 6 7 8 9 10; do
  keys+=("F$n" "S-F$n" "C-F$n" "M-F$n")
  expected+=($((186 + n)) $((211 + n)) $((221 + n)) $((231 + n)))
done
keys+=(F11 F12 BTab Home End PPage NPage IC DC Up Down Left Right C-Home C-End Enter Tab BSpace M-x M-z M-b M-o)
expected+=(139 140 143 199 207 201 209 210 211 200 208 203 205 247 245 13 9 8 173 172 176 152)
send "${keys[@]}"
th_text 'äöüÄÖÜß'
expected+=(132 148 129 142 153 154 225)
th_keys Escape
expected+=(27)
# Mouse (X10 reports): left press at 10,10, release, move to row 18, right press, release.
tmux send-keys -t "$th_session" -H 1b 5b 4d 20 2a 2a
tmux send-keys -t "$th_session" -H 1b 5b 4d 23 2a 2a
tmux send-keys -t "$th_session" -H 1b 5b 4d 43 2a 32
expected+=(133 128)
# A press within 200 ms of the last one counts as the same click: the right press goes only once
# the left one has been read (a loaded machine may read it late), and that time later.
wait_log ${#expected[@]} || fail "the left click did not arrive"
sleep 0.3
tmux send-keys -t "$th_session" -H 1b 5b 4d 22 2a 32
tmux send-keys -t "$th_session" -H 1b 5b 4d 23 2a 32
expected+=(141)
wait_log ${#expected[@]} || fail "not all keys arrived"
got=$(tr '\n' ' ' <"$work/keys.log")
want="${expected[*]} "
[ "$got" = "$want" ] || fail "key codes
  want: $want
  got:  $got"

# Hand-back around a child: the terminal in normal mode, but on the program's alternate screen,
# so that the user's own screen is left alone; our prompt under the child's output, then ours again.
th_keys s
th_wait "Bitte beliebige Taste drücken ...." || fail "no prompt after the child"
th_screen | grep -qF "KIND-AUSGABE" || fail "child output not shown"
th_row 25 | grep -qF "Bitte beliebige Taste drücken ...." || fail "the prompt is not on the bottom row"
[ "$(flag alternate_on)" = 1 ] || fail "the child wrote onto the user's own screen"
[ "$(flag keypad_cursor_flag)" = 0 ] || fail "the child got the keypad in application mode"
th_keys x
th_wait "Bereit" || fail "screen not taken back"
th_row 20 | grep -qF "░░░░░░░░░░" || fail "screen not redrawn after the child"
grep -qF "nach Kind 120" "$work/keys.log" || fail "key after the child not read"
# A child that leaves the alternate screen on its way out: the prompt still goes onto ours.
th_keys v
th_wait "Bitte beliebige Taste drücken ...." || fail "no prompt after the full-screen child"
[ "$(flag alternate_on)" = 1 ] || fail "the prompt went onto the user's own screen"
th_keys x
th_wait "Bereit" || fail "screen not taken back after the full-screen child"

th_keys q
[ "$(th_rc)" = 0 ] || fail "demo did not end with 0"
th_wait "Nach dem Ende" || fail "demo did not finish"
check_restored "after exit"
th_screen | grep -qF "KIND-AUSGABE" && fail "after exit: the child's output is on the user's screen"
th_screen | grep -qF "Bitte beliebige" && fail "after exit: the answered prompt is on the user's screen"
[ "$(th_screen | grep -c .)" = 2 ] || fail "after exit: more than the user's lines"
th_stop

# SIGTERM while the box is shown.
th_session=th$$_term
th_dir=$(mktemp -d)
th_start "$work" "$demo $work/keys2.log $work/pid"
th_wait "Bitte Taste drücken..." || fail "no message box (second run)"
kill -TERM "$(cat "$work/pid")"
[ "$(th_rc)" = 143 ] || fail "SIGTERM did not end the demo by the signal"
check_restored "after SIGTERM"

[ "$failures" = 0 ] && echo "all checks passed"
exit "$failures"
