# Shared set-up of the file-window and configuration tests: the configuration files live in C:\CFG
# (TROVAM.CNF written by the test, TROVAM.COL a copy of the package's), found through ACNF and
# ACOL, so that no test writes into the package directory.
export LC_ALL=C.UTF-8  # rows are cut by characters
. "$(dirname "$0")/lib.sh"

cfg_dir="$e2e_home/CFG"
mkdir -p "$cfg_dir" "$e2e_home/work"
cp "$TROVAM_PKG_DIR/TROVAM.COL" "$cfg_dir/TROVAM.COL"

# Writes TROVAM.CNF from the given lines (CR LF).
write_cnf() { printf '%s\r\n' "$@" >"$cfg_dir/TROVAM.CNF"; }

# Starts the shell in C:\WORK with the test's configuration files and the given switches, and
# waits for the menu. The terminal of an earlier run is closed first.
start_shell() {
  tmux kill-session -t "$th_session" 2>/dev/null || true
  e2e_start "$e2e_home/work" "ACNF='$cfg_dir/TROVAM.CNF' ACOL='$cfg_dir/TROVAM.COL' $TROVAM_PKG_DIR/trovam $*"
  th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"
}

# Ends the shell with F10 and checks its exit code.
quit_shell() {
  th_keys F10
  local rc; rc=$(th_rc 10)
  [ "$rc" = 0 ] || fail "exit code $rc"
}

# Waits until row $1 matches the glob $2.
wait_row() {
  local i
  for ((i = 0; i < 100; i++)); do [[ "$(th_row "$1")" == $2 ]] && return 0; sleep 0.05; done
  return 1
}
