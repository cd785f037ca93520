#!/usr/bin/env bash
# The pull-down menu in a real terminal: the notice of the first start, opening at 2/1, moving with
# the arrow keys and hot letters, Esc closing only the box, the help pages of F1 and Alt-F1, and the
# quit entry's question.
. "$(dirname "$0")/lib.sh"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

press() { tmux send-keys -t "$th_session" "$@"; }  # the wait that follows is on the screen
marked() {  # the highlighted entry of the open box, e.g. "►Dateien archivieren ◄"
  th_screen | grep -o '►[^◄]*◄' | sed 's/  *◄/◄/' | head -1
}
wait_marked() {
  local i
  for ((i = 0; i < 100; i++)); do [ "$(marked)" = "$1" ] && return 0; sleep 0.05; done
  fail "highlighted entry: expected [$1], got [$(marked)]"
}
box_closed() {  # nothing of a box below the bar: rows 4 to 15 are pattern only
  th_screen | sed -n 4,15p | grep -qv '^▓*$' && return 1
  th_row 3 | grep -q '┬' && return 1
  return 0
}
wait_box_closed() {
  local i
  for ((i = 0; i < 100; i++)); do box_closed && return 0; sleep 0.05; done
  fail "the box did not close"
}

mkdir -p "$e2e_home/work"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
# Without TROVAM.CNF the first start says so; a key typed then is not lost.
th_wait 'Konfigurationsdatei nicht gefunden! Benutze Standardeinstellungen.' 10 || fail "no notice"
press F2
th_wait ' s.stark ' || fail "the key typed at the notice was eaten"

wait_marked "►Aktuelles Archiv wählen◄"
press Right;  wait_marked "►Dateien archivieren◄"
press Down;   wait_marked "►Verschlüsseln (garble)◄"
press Up Up;  wait_marked "►Backup auf Disketten◄"
press Left;   wait_marked "►Aktuelles Archiv wählen◄"
press Right;  wait_marked "►Backup auf Disketten◄"  # each box keeps its entry
press Home;   wait_marked "►Dateien archivieren◄"
press End;    wait_marked "►Backup auf Disketten◄"

# Esc with a box open closes only the box; Down opens it again; a hot letter in the bar opens its box.
press Escape; wait_box_closed
th_row 2 | grep -q 'Setup   Packen' || fail "the bar went with the box"
press Down;   wait_marked "►Backup auf Disketten◄"
press Escape; wait_box_closed
press l;      wait_marked "►Archiv mit LUPE zeigen◄"

# F1 shows the help page of the current main entry; any key closes it.
press Escape Left Left Left; wait_box_closed
press F1
th_wait 'Hilfe: Setup und Packen' || fail "F1 shows no help page"
[[ "$(th_row 1)" =~ ^╔═+\ [\ 12][0-9]:[0-5][0-9]:[0-5][0-9]\ ╗$ ]] || fail "clock in the help frame: $(th_row 1)"
press Space
wait_box_closed
th_row 2 | grep -q 'Setup   Packen' || fail "no menu bar after F1"

# Alt-F1 browses all seven pages: PgDn, PgUp (page 1 back to 7), Esc.
press M-F1
th_wait '[PgDn] - Seite vor, [PgUp] - Seite zurück, [ESC],[F10] - Abbruch' || fail "Alt-F1 shows no help pages"
page1=$(th_row 2)
press NPage; th_wait 'Hilfe: Setup und Packen' || fail "PgDn does not go to page 2"
press PPage; th_wait "$(echo "$page1" | sed 's/^║ *//; s/ *║$//')" || fail "PgUp does not go back to page 1"
press PPage
for ((i = 0; i < 100 && "$(th_row 2)" == "$page1"; i++)); do sleep 0.05; done
[ "$(th_row 2)" != "$page1" ] || fail "PgUp on page 1 stays"
press Escape
wait_box_closed
th_row 2 | grep -q 'Setup   Packen' || fail "no menu bar after Alt-F1"

# The quit entry 9/11 asks; N returns to the menu, J ends with exit code 0.
press b;      wait_marked "►TROVAM.DOC lesen◄"
press Up;     wait_marked "►Programm beenden◄"
press Enter
th_wait 'Wirklich aussteigen' || fail "the quit entry does not ask"
th_wait 'Programm verlassen' || fail "no title in the quit box"
press n
for ((i = 0; i < 100; i++)); do th_screen | grep -q 'Wirklich aussteigen' || break; sleep 0.05; done
wait_marked "►Programm beenden◄"
press Enter
th_wait 'Wirklich aussteigen' || fail "the quit entry does not ask again"
press j
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
