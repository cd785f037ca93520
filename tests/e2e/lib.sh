# Shared set-up of the end-to-end tests: a private drive C in a temporary directory, the package
# directory as program directory, and the tmux driver.
set -euo pipefail
: "${TROVAM_PKG_DIR:?}" "${TROVAM_SOURCE_DIR:?}"
. "$TROVAM_SOURCE_DIR/tests/tmux_driver.sh"
e2e_home=$(mktemp -d)
# Without errexit: a session that has already ended must not turn a passed test into a failure.
trap 'set +e; th_stop; rm -rf "$e2e_home"' EXIT
export TROVAM_DRIVES="C=$e2e_home;Z=/"
export HOME="$e2e_home"
unset TMPARC TEMP TMP TEMP4DOS ACNF AROU ACOL ARJ_SW || true
# Each test has its own temporary directory, so tests running side by side never share TROVAM.SEL.
mkdir -p "$e2e_home/TMP"
export TEMP="$e2e_home/TMP"
export TERM=xterm-256color

# Runs a program of the package in the tmux terminal, started in directory $1.
e2e_start() {
  local dir=$1; shift
  th_start "$dir" "env TROVAM_DRIVES='$TROVAM_DRIVES' HOME='$HOME' TEMP='$TEMP' $*"
}

export LANG=C.UTF-8 LC_ALL=C.UTF-8  # ${row:col:len} counts characters, not bytes

# Cells of the screen: row, column (1-based) and length, as the layout tables give them.
cell() {
  local r; r=$(th_row "$1")
  printf '%s' "${r:$(($2 - 1)):$3}"
}
expect_cell() {  # row, column, expected text
  local got; got=$(cell "$1" "$2" "${#3}")
  [ "$got" = "$3" ] || fail "row $1 column $2: expected [$3], got [$got]"
}
wait_cell() {  # row, column, expected text: the screen changes a moment after the key
  local i
  for ((i = 0; i < 100; i++)); do [ "$(cell "$1" "$2" "${#3}")" = "$3" ] && return 0; sleep 0.05; done
  expect_cell "$@"
}

fail() { echo "FAIL: $*" >&2; th_screen >&2; exit 1; }

# The pull-down menu from the status screen: the shell starts with the box of 2/1 open; start_shell
# of a test library sets menu_main and menu_sub back to 2 and 1.
menu_main=2
menu_sub=1
# Starts the shell of package directory $2 in directory $1 with the switches $3, its settings
# from $cfg_dir and extra VAR=value words from $shell_env; the menu is open at 2/1.
start_shell_with() {
  e2e_start "$1" "ACNF='$cfg_dir/TROVAM.CNF' ACOL='$cfg_dir/TROVAM.COL' ${shell_env:-} $2/trovam $3"
  th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"
  menu_main=2
  menu_sub=1
}

# Chooses menu entry $1/$2 from the open box of the current entry.
menu() {
  local moves=$(( ($1 - menu_main + 9) % 9 )) i
  for ((i = 0; i < moves; i++)); do th_keys Right; done
  th_keys Home
  for ((i = 1; i < $2; i++)); do th_keys Down; done
  th_keys Enter
  menu_main=$1
  menu_sub=$2
}

# Waits for the status screen after a menu function.
menu_back() { th_wait ' Akt. Verzeichnis: ' "${1:-10}" || fail "${2:-menu not back}"; }

# 9/4 from the menu's start position: the lister pages the directory listing.
open_lister() {
  th_keys Left Left
  th_wait 'Starten des Listers' || fail "no Befehle box"
  th_keys Down Down Down
  wait_cell 7 49 '│►Starten des Listers'
  th_keys Enter
  th_wait 'total ' || fail "the lister does not show the listing"
}
expect_row() {  # row, expected text (compared without trailing blanks)
  local got; got=$(th_row "$1" | sed 's/ *$//')
  [ "$got" = "$2" ] || fail "row $1: expected [$2], got [$got]"
}
# The foreground and background colour (SGR numbers) in force where the text $1 first stands.
colours_at() {
  th_colours | MARK="$1" perl -0777 -ne '
    my $at = index($_, $ENV{MARK}); my ($fg, $bg) = (39, 49);
    while (/\e\[([0-9;]*)m/g) { last if $-[0] > $at;
      for (split /;/, $1 eq "" ? "0" : $1) { if ($_ == 0) { ($fg, $bg) = (39, 49) }
        elsif (($_ >= 30 && $_ <= 39) || ($_ >= 90 && $_ <= 97)) { $fg = $_ } elsif ($_ >= 40 && $_ <= 49) { $bg = $_ } } }
    print "$fg $bg";'
}
