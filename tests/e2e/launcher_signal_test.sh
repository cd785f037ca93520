#!/usr/bin/env bash
# SIGTERM or SIGHUP for the shell while a child runs: the child's process group gets the signal
# first (SIGKILL after a few seconds when it ignores it), then the shell ends by the signal with the
# terminal given back: its foreground group, its modes and the screen from before the start.
# Leaving the shell after a child ran also shows that screen, without the child's output.
. "$(dirname "$0")/lib.sh"

press() { tmux send-keys -t "$th_session" "$@"; }
pane() { tmux display-message -p -t "$th_session" "$1"; }
banner='│ *** Zur Rückkehr geben Sie EXIT ein. *** │'
close_box() {  # Esc and a letter at once would be Alt and the letter: wait for the box to close
  press Escape
  th_wait '└─────────────────────────────────────────────────────────────────────────────┘' || fail "box not closed"
}
run_command() {  # the command typed into the prompt of 9/3
  close_box
  press b; th_wait 'Kommandoprozessor' || fail "no Befehle box"
  press b; th_wait ' DOS-Befehl => ' || fail "no command prompt"
  press M-d; th_text "$1"; press Enter
}
start() {
  tmux kill-session -t "$th_session" 2>/dev/null || true
  e2e_start "$e2e_home/work" "sh -c 'echo VORHER-AUSGABE; exec $TROVAM_PKG_DIR/trovam'"
  th_wait 'Aktuelles Archiv' 10 || fail "menu not open"
  shell=$(pgrep -P "$(pane '#{pane_pid}')" -x trovam) || fail "no shell process"
}
# The newest descendant of the shell with this command name.
descendant() {
  local pids=$shell next pid found=""
  for _ in 1 2 3 4; do
    next=""
    for pid in $pids; do
      [ "$(ps -o comm= -p "$pid" 2>/dev/null)" = "$1" ] && found=$pid
      next="$next $(ps -o pid= --ppid "$pid" 2>/dev/null)"
    done
    pids=$next
  done
  [ -n "$found" ] && echo "$found"
}
wait_descendant() {
  local i pid
  for ((i = 0; i < 100; i++)); do pid=$(descendant "$1") && { echo "$pid"; return 0; }; sleep 0.05; done
  return 1
}
# A process that still runs (a zombie whose parent is gone does not: not every init reaps).
alive() { local state; state=$(ps -o stat= -p "$1" 2>/dev/null) && [[ $state != Z* ]]; }
# The terminal is as the user left it: foreground group of the terminal's shell, our screen gone.
expect_given_back() {
  local tpgid
  tpgid=$(awk '{print $8}' "/proc/$(pane '#{pane_pid}')/stat")
  [ "$tpgid" = "$(pane '#{pane_pid}')" ] || fail "$1: the terminal's foreground group is $tpgid"
  [ "$(pane '#{alternate_on}')" = 0 ] || fail "$1: still on the alternate screen"
  [ "$(pane '#{cursor_flag}')" = 1 ] || fail "$1: the cursor stays hidden"
  [ "$(th_row 1)" = VORHER-AUSGABE ] || fail "$1: the screen from before the start is not back"
  # Below it the terminal's shell may report the signal; nothing of ours or of the children.
  th_screen | grep -qE 'Akt. Verzeichnis|Zur Rückkehr|KIND-|Taste drücken|[▓░│]' &&
    fail "$1: the shell's or a child's screen is left on the terminal"
  return 0
}
mkdir -p "$e2e_home/work"

# SIGTERM while the DOS shell runs: it ends with the shell.
start
press S-F10
th_wait "$banner" || fail "no DOS shell"
child=$(wait_descendant sh) || fail "no command processor"
kill -TERM "$shell"
rc=$(th_rc 10)
[ "$rc" = 143 ] || fail "SIGTERM: exit code $rc"
! alive "$child" || fail "SIGTERM: the command processor outlived the shell"
expect_given_back "SIGTERM in the DOS shell"

# SIGHUP while a child runs that ignores it: SIGKILL ends it a few seconds later.
start
run_command 'trap "" TERM HUP; sleep 300; echo NIE'
child=$(wait_descendant sleep) || fail "sleep never started"
kill -HUP "$shell"
rc=$(th_rc 15)
[ "$rc" = 129 ] || fail "SIGHUP: exit code $rc"
! alive "$child" || fail "SIGHUP: the child that ignores it outlived the shell"
expect_given_back "SIGHUP with a stubborn child"

# After a command and after the DOS shell, leaving shows the screen from before the start.
start
run_command 'echo KIND-$((40 + 2))'  # the output differs from the typed line
th_wait 'KIND-42' || fail "no output of the command"
[ "$(colours_at KIND-42)" = "95 40" ] || fail "the command's output in colours $(colours_at KIND-42)"
th_wait 'Bitte beliebige Taste drücken ....' || fail "no pause after the command"
press Space
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after the command"
press S-F10
th_wait "$banner" || fail "no DOS shell after the command"
th_text "exit"; press Enter
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after the DOS shell"
press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "leaving: exit code $rc"
expect_given_back "leaving after children"
