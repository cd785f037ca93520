#!/usr/bin/env bash
# Every way out of the menu ends the shell with exit code 0 and gives the terminal back as it was:
# the alternate screen left (what was on the terminal before is visible again), the cursor shown,
# mouse reporting off.
. "$(dirname "$0")/lib.sh"

pane() { tmux display-message -p -t "$th_session" "$1"; }

mkdir -p "$e2e_home/work"
# way out (tmux keys)       what the user does
while read -r keys; do
  tmux kill-session -t "$th_session" 2>/dev/null || true  # the one before
  e2e_start "$e2e_home/work" "sh -c 'echo VORHER-AUSGABE; exec $TROVAM_PKG_DIR/trovam'"
  th_wait 'Aktuelles Archiv' 10 || fail "$keys: menu not open"
  [ "$(pane '#{alternate_on}')" = 1 ] || fail "$keys: the shell does not use the alternate screen"
  th_screen | grep -q VORHER-AUSGABE && fail "$keys: the earlier output shows through the status screen"
  # shellcheck disable=SC2086
  th_keys $keys
  rc=$(th_rc 10)
  [ "$rc" = 0 ] || fail "$keys: exit code $rc"
  th_screen | grep -q VORHER-AUSGABE || fail "$keys: the earlier output is not back"
  th_screen | grep -q 'Akt. Verzeichnis' && fail "$keys: the status screen stays on the terminal"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "$keys: still on the alternate screen"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "$keys: the cursor stays hidden"
  [ "$(pane '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}')" = 000 ] ||
    fail "$keys: mouse reporting left on"
  [ "$(pane '#{keypad_cursor_flag}')" = 0 ] || fail "$keys: cursor keys left in application mode"
done <<'EOF'
F10
M-x
Escape Escape
EOF
