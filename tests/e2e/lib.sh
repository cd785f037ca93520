# Shared set-up of the end-to-end tests: a private drive C in a temporary directory, the package
# directory as program directory, and the tmux harness.
set -euo pipefail
: "${TROVAM_PKG_DIR:?}" "${TROVAM_SOURCE_DIR:?}"
. "$TROVAM_SOURCE_DIR/../shared/tmux/harness.sh"
# Every test gets its own tmux server, so sessions never inherit another test's environment.
tmux() { command tmux -L "$th_session" "$@"; }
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

fail() { echo "FAIL: $*" >&2; th_screen >&2; exit 1; }
expect_row() {  # row, expected text (compared without trailing blanks)
  local got; got=$(th_row "$1" | sed 's/ *$//')
  [ "$got" = "$2" ] || fail "row $1: expected [$2], got [$got]"
}
