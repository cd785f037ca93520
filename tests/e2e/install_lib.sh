# Shared set-up of the installer tests: copies of the package directory to install from, and the
# steps of the dialog.
. "$(dirname "$0")/lib.sh"

# A fresh copy of the package directory at host directory $1.
copy_package() {
  rm -rf "$1"
  mkdir -p "$1"
  cp -a "$TROVAM_PKG_DIR"/. "$1"/
}

# Starts the installer of the package copy $1 (further words: put in front, e.g. variables).
start_instro() {
  local pkg=$1; shift
  tmux kill-session -t "$th_session" 2>/dev/null || true
  e2e_start "$e2e_home" "$* $pkg/instro"
  th_wait 'In welchem Verzeichnis soll der Trovamat installiert werden ?' 10 || fail "installer not started"
}

# Waits for a question or box text, then answers with the tmux keys given.
answer() {
  local text=$1; shift
  th_wait "$text" 10 || fail "not shown: $text"
  th_keys "$@"
}

# Replaces a field's value: the first key typed clears it.
type_field() { th_text "$1"; th_keys Enter; }

# The dialog with every proposal accepted, for the target $1 (a DOS path).
accept_dialog() {
  type_field "$1"
  answer 'Sie können ein List-Programm' Enter
  answer 'einen externen Editor' Enter
  answer 'einen Virenscanner' Enter
  answer 'Drucker-Schnittstelle' Enter
  answer 'Ihre ARJ-Dateien ?' Enter
  answer 'Standard-Dateispezifikation ein' Enter Enter
  answer 'Alle Angaben okay ? [J/N]' j
}

# The always-moved programs this build does not have yet, as the installer names them (read from
# the package itself: the copy is empty once the installer has moved it).
missing_programs() {
  local p names=""
  for p in finde:FINDE.EXE findarc:FINDARC.EXE spb:SPB.EXE diskduo:DISKDUO.EXE; do
    [ -e "$TROVAM_PKG_DIR/${p%%:*}" ] || names+="${names:+  }${p#*:}"
  done
  printf '%s' "$names"
}

# After "Alle Angaben okay ?": the box naming the files the package lacks, when it has gaps.
# $1 the package copy, $2 further names expected after the programs.
confirm_missing_box() {
  local names; names=$(missing_programs "$1")
  [ -n "${2:-}" ] && names+="${names:+  }$2"
  [ -z "$names" ] && return 0
  th_wait 'Diese Dateien fehlen im Paket und wurden nicht installiert:' 20 || fail "no box for missing files"
  th_wait " $names " || fail "missing files not named: $names"
  th_keys Space
}

# Line $2 of a CP437 file $1, in UTF-8 without its CR.
cnf_line() { sed -n "${2}p" "$1" | iconv -f CP437 -t UTF-8 | tr -d '\r'; }

# The process of the program running in the pane (the shell the installer became).
pane_program_pid() { pgrep -P "$(tmux display-message -p -t "$th_session" '#{pane_pid}')" | head -n 1; }
