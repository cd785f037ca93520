# Drives a full-screen program in a real 80x25 terminal (tmux) from a bash test.
# Source it, then:
#   th_start DIR 'command'   start the command in DIR (its exit code is kept for th_rc)
#   th_keys KEY...           send tmux key names (F1, S-F1, C-F1, M-F1, M-x, BTab, Home, End,
#                            PPage, NPage, IC, DC, Up, Down, Left, Right, Enter, Escape, Space, Tab)
#   th_text 'text'           send literal text (umlauts too)
#   th_wait 'text' [s]       wait until the text is on the screen (default 5 s)
#   th_row N                 row N (1-25), trailing blanks kept
#   th_screen / th_colours   the whole screen, plain or with SGR colour codes
#   th_rc [s]                the exit code once the command ended, "none" if it is still running
#   th_stop                  end the session and its server
# Each sourcing test gets a tmux server of its own, so sessions never see another test's state.
# Every start gets a fresh server socket: a server whose last session was just killed may still
# be shutting down, and a new client on its socket fails with "server exited unexpectedly".

th_session=trv$$_$RANDOM
th_starts=0
th_socket=$th_session.0
th_dir=$(mktemp -d)
tmux() { command tmux -L "$th_socket" "$@"; }

# Polls a condition (a command) every 20 ms for at most $1 seconds.
th__until() {
  local seconds=$1 i; shift
  for ((i = 0; i < seconds * 50; i++)); do "$@" && return 0; sleep 0.02; done
  return 1
}

th__started() { [ -s "$th_dir/rc" ] || [ -n "$(tmux capture-pane -p -t "$th_session" 2>/dev/null | tr -d ' \n')" ]; }

th_start() {
  local dir=$1; shift
  rm -f "$th_dir/rc"
  tmux kill-server 2>/dev/null || true
  th_starts=$((th_starts + 1))
  th_socket=$th_session.$th_starts
  # The pane stays after the command ended, so its last screen can still be read.
  tmux new-session -d -s "$th_session" -x 80 -y 25 -c "$dir" \
    "$*; echo \$? >'$th_dir/rc'; exec sleep 3600" \; set-option -s escape-time 10 >/dev/null
  # Keys are sent only once the program has drawn something (or already ended).
  th__until 5 th__started || true
}

th_screen() { tmux capture-pane -p -N -t "$th_session"; }
th_colours() { tmux capture-pane -p -e -N -t "$th_session"; }
th_row() { th_screen | sed -n "${1}p"; }

# After a key the screen is read once it has changed and then held still for a moment; a key
# that changes nothing costs at most the settle limit.
th__settle() {
  local before=$1 last now i
  last=$(th_screen)
  for ((i = 0; i < 15; i++)); do
    sleep 0.02
    now=$(th_screen)
    if [ "$now" != "$before" ] && [ "$now" = "$last" ]; then return 0; fi
    last=$now
  done
}
th_keys() { local s; s=$(th_screen); tmux send-keys -t "$th_session" "$@"; th__settle "$s"; }
th_text() { local s; s=$(th_screen); tmux send-keys -t "$th_session" -l "$1"; th__settle "$s"; }

th__shows() { th_screen | grep -qF -- "$1"; }
th_wait() {
  th__until "${2:-5}" th__shows "$1" && return 0
  echo "not on screen after ${2:-5} s: $1" >&2; th_screen >&2; return 1
}

th_rc() {
  if [ "${1:-5}" = 0 ]; then
    [ -s "$th_dir/rc" ] && cat "$th_dir/rc" || echo none
    return 0
  fi
  th__until "${1:-5}" test -s "$th_dir/rc" && { cat "$th_dir/rc"; return 0; }
  echo none
}

th_stop() { tmux kill-server 2>/dev/null; rm -rf "$th_dir"; }
