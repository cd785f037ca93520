# Shared set-up of the archive-function tests: a source tree on drive C (names in upper and lower
# case, without extension, in subdirectories, one with a blank), the archive directory C:\ARC and
# the configuration files in C:\CFG, found through ACNF and ACOL.
export LC_ALL=C.UTF-8  # rows are cut by characters
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Drive P holds the package, so that the configuration can name its lister.
export TROVAM_DRIVES="C=$e2e_home;P=$TROVAM_PKG_DIR;Z=/"
src="$e2e_home/SRC"
arc="$e2e_home/ARC"
cfg_dir="$e2e_home/CFG"
tmp_dir="$e2e_home/TMP"
mkdir -p "$src/sub/inner" "$arc" "$cfg_dir" "$e2e_home/work"
echo readme >"$src/Readme.txt"
echo notes >"$src/NOTES"
echo lower >"$src/lower.c"
echo upper >"$src/UPPER.DOC"
echo "with blank" >"$src/my file.txt"
echo deep >"$src/sub/deep.txt"
echo data >"$src/sub/inner/Data"
cp "$TROVAM_PKG_DIR/TROVAM.COL" "$cfg_dir/TROVAM.COL"
# Every file of the tree, relative to it, sorted.
src_files() { (cd "$src" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# Writes TROVAM.CNF from the given lines (CR LF).
write_cnf() { printf '%s\r\n' "$@" >"$cfg_dir/TROVAM.CNF"; }
write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM'

# A package of the test's own (hard links where possible), for a shell that writes into its
# program directory (ARJTMP); drive P still names the build's package.
use_own_package() {
  pkg_dir="$e2e_home/PKG"
  mkdir -p "$pkg_dir"
  cp -rl "$TROVAM_PKG_DIR"/. "$pkg_dir"/ 2>/dev/null || cp -r "$TROVAM_PKG_DIR"/. "$pkg_dir"/
}

# The menu opens at 2/1 and, after a function, again where it was: menu_at tracks it.
# shell_env holds extra VAR=value words for the shell's environment.
start_shell() { start_shell_with "$e2e_home/work" "${pkg_dir:-$TROVAM_PKG_DIR}" "$*"; }

# Waits until a command succeeds (a file-system effect of the shell).
wait_until() {
  local i
  for ((i = 0; i < 200; i++)); do "$@" && return 0; sleep 0.05; done
  return 1
}

# Waits until a text has left the screen.
wait_gone() {
  local i
  for ((i = 0; i < 200; i++)); do th_screen | grep -qF -- "$1" || return 0; sleep 0.05; done
  fail "${2:-still on screen: $1}"
}

# Waits until the menu is back (the status screen is drawn behind it).

# Children write on the terminal's normal screen, which keeps the output of earlier runs: the
# pause of a run is the pause line below the last line holding $1 (a text of this run's output).
wait_pause_after() {
  local i screen text_row pause_row
  for ((i = 0; i < 400; i++)); do
    screen=$(th_screen)
    text_row=$(grep -nF -- "$1" <<<"$screen" | tail -1 | cut -d: -f1)
    pause_row=$(grep -nE 'Bitte (beliebige )?Taste drücken' <<<"$screen" | tail -1 | cut -d: -f1)
    [ -n "$text_row" ] && [ -n "$pause_row" ] && [ "$pause_row" -gt "$text_row" ] && return 0
    sleep 0.05
  done
  return 1
}

# Waits for the pause after a run whose output holds $1, presses a key and waits for the menu.
after_run() {
  wait_pause_after "$1" || fail "${2:-no pause after a run showing: $1}"
  th_keys Space
  menu_back
}

quit_shell() {
  th_keys F10
  local rc; rc=$(th_rc 10)
  [ "$rc" = 0 ] || fail "exit code $rc"
  tmux kill-session -t "$th_session" 2>/dev/null || true
}

# The names ARJ lists for an archive (its "l" listing), sorted.
arj_names() { arj l "$1" -jyco -hs 2>/dev/null | awk '/^-----/{n++; next} n==1{print substr($0,1,12)}' | sed 's/ *$//' | LC_ALL=C sort; }

# No temporary file of the shell is left behind.
expect_no_temp_files() {
  local f
  for f in TROVAM.\$\$\$ TROVAM.TMP ZKCFI.\$\$\$; do
    [ ! -e "$tmp_dir/$f" ] || fail "temporary file $f left behind"
  done
}
