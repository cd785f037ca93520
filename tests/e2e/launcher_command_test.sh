#!/usr/bin/env bash
# Menu entry 9/3 runs a typed DOS command: its redirection works, the pause prompt stands on row 25,
# a key brings the status screen back. A child killed from outside or by Ctrl-C leaves the shell
# and the terminal intact.
. "$(dirname "$0")/lib.sh"

press() { tmux send-keys -t "$th_session" "$@"; }
prompt='                      Bitte beliebige Taste drücken ....'
close_box() {  # Esc and a letter at once would be Alt and the letter: wait for the box to close
  press Escape
  th_wait '└─────────────────────────────────────────────────────────────────────────────┘' || fail "box not closed"
}
run_command() {  # the command typed into the prompt of 9/3
  press b; th_wait 'Kommandoprozessor' || fail "no Befehle box"
  press b; th_wait ' DOS-Befehl => ' || fail "no command prompt"  # the hot letter of 9/3
  press M-d; th_text "$1"; press Enter
}
# The process running the command line given, among the descendants of the terminal's shell.
child_pid() {
  local pids next pid
  pids=$(tmux display-message -p -t "$th_session" '#{pane_pid}')
  for _ in 1 2 3 4 5 6; do
    next=""
    for pid in $pids; do
      [ "$(ps -o args= -p "$pid" 2>/dev/null)" = "$1" ] && { echo "$pid"; return 0; }
      next="$next $(ps -o pid= --ppid "$pid" 2>/dev/null)"
    done
    pids=$next
  done
  return 1
}

mkdir -p "$e2e_home/work"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"
close_box

run_command 'echo hallo >X.TXT'
th_wait 'Bitte beliebige Taste drücken ....' || fail "no pause after the command"
expect_row 25 "$prompt"
[ "$(cat "$e2e_home/work/X.TXT" 2>/dev/null)" = hallo ] || fail "X.TXT not written: $(ls "$e2e_home/work")"
press Space
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after the pause"
th_wait '►Befehl ausführen' || fail "menu not back at 9/3"

# A child that dies by a signal: the shell comes back to its pause and then its menu.
close_box
run_command 'sleep 30'
for ((i = 0; i < 100; i++)); do pid=$(child_pid 'sleep 30') && break; sleep 0.05; done
[ -n "${pid:-}" ] || fail "sleep 30 never started"
kill "$pid"
th_wait 'Bitte beliebige Taste drücken ....' || fail "no pause after the killed child"
expect_row 25 "$prompt"
press Space
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after the killed child"
press F2; th_wait ' s.stark ' || fail "no reaction to keys after the killed child"

# Ctrl-C at the terminal reaches the child only; the shell stays.
close_box
run_command 'sleep 30'
for ((i = 0; i < 100; i++)); do child_pid 'sleep 30' >/dev/null && break; sleep 0.05; done
press C-c
th_wait 'Bitte beliebige Taste drücken ....' || fail "no pause after Ctrl-C in the child"
press Space
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after Ctrl-C in the child"
press F2; th_wait ' stark   ' || fail "no reaction to keys after Ctrl-C in the child"
[ "$(tmux display-message -p -t "$th_session" '#{alternate_on}')" = 1 ] || fail "the screen was not taken back"
press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
