#!/usr/bin/env bash
# Ctrl-Z in the shell, started from an interactive shell with job control: the terminal is given
# back (its modes, the screen from before, no alternate screen) while the program is stopped, and
# "fg" brings the whole screen back, ready for keys. Ctrl-Z in a child program (the lister) stops
# the shell with it, and "fg" goes on in the child. Without job control Ctrl-Z stops nothing.
. "$(dirname "$0")/lib.sh"

pane() { tmux display-message -p -t "$th_session" "$1"; }
stopped_twice() { [ "$(th_screen | grep -c Stopped)" -ge 2 ]; }  # the shell's own screen, after a second stop
main_screen() { [ "$(pane '#{alternate_on}')" = 0 ]; }
mkdir -p "$e2e_home/work"
cd "$e2e_home/work"

th_start "$e2e_home/work" "env -i PATH='$PATH' HOME='$HOME' TERM=$TERM LANG=C.UTF-8 PS1='PROMPT> ' bash --norc --noprofile -i"
th_wait 'PROMPT>' || fail "no interactive shell"
th_text "stty -a >'$e2e_home/before'; env TROVAM_DRIVES='$TROVAM_DRIVES' TEMP='$TEMP' $TROVAM_PKG_DIR/trovam"
th_keys Enter
th_wait 'Aktuelles Archiv' 10 || fail "menu not open"

th_keys C-z
th_wait 'Stopped' || fail "Ctrl-Z did not stop the program"
[ "$(pane '#{alternate_on}')" = 0 ] || fail "stopped, but the terminal stays on the alternate screen"
th_screen | grep -qE 'Akt. Verzeichnis|[▓│]' && fail "the program's screen is left on the terminal while stopped"
th_text "stty -a >'$e2e_home/stopped'; fg"
th_keys Enter
th_wait 'F10: Ende' || fail "the screen is not back after fg"
expect_row 2 '│   ≡   Setup   Packen   Auspacken   Liste   Extras   Disk   Tools   Befehle  │'
expect_cell 4 5 '│►Aktuelles Archiv wählen  ◄│'
diff "$e2e_home/before" "$e2e_home/stopped" >&2 || fail "the terminal modes differ while the program is stopped"
# Ctrl-Z in the lister stops the shell too; after fg the lister has the terminal again.
open_lister
th_keys C-z
th__until 5 stopped_twice || fail "Ctrl-Z in the lister did not give the terminal back"
th_text 'fg'
th_keys Enter
th_wait 'total ' || fail "the lister is not back after fg"
th_keys q
th_wait 'F10: Ende' || fail "the status screen is not back after the lister"
# Keys work after the return: the menu moves on and the shell ends as usual.
th_keys Left
th_wait 'Toolmenü bearbeiten' || fail "no key after fg"
th_keys F10
th__until 5 main_screen || fail "the program did not end on F10"
th_text 'echo ENDE=$?'
th_keys Enter
th_wait 'ENDE=0' || fail "the shell did not end normally after fg"

# Started without job control (a pane's own command): Ctrl-Z leaves the program running and drawn.
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open"
th_keys C-z
th_wait 'F10: Ende' || fail "the screen is gone after Ctrl-Z without job control"
expect_cell 4 5 '│►Aktuelles Archiv wählen  ◄│'
# Ctrl-Z in the lister: the lister goes on at once, the shell does not wait for ever.
open_lister
th_keys C-z
th_keys q
th_wait 'F10: Ende' || fail "the shell hangs after Ctrl-Z in the lister without job control"
th_keys F10
[ "$(th_rc)" = 0 ] || fail "exit code after Ctrl-Z without job control"
echo PASS
