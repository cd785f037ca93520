#!/usr/bin/env bash
# Start-ups that cannot work say why in German and end with a non-zero code: no drive covers the
# package directory (every program of the package), and no full-screen terminal (TERM unset or
# dumb). lupe without a usable terminal writes its plain text instead.
. "$(dirname "$0")/lib.sh"

mkdir -p "$e2e_home/work"
arj a "$e2e_home/work/PROBE.ARJ" "$TROVAM_PKG_DIR/TROVAM.DEF" >/dev/null

# TROVAM_DRIVES without a drive over the package: the message names the directory and the variable.
for program in trovam lupe spb instro; do
  rc=0
  out=$(TROVAM_DRIVES="C=$e2e_home" "$TROVAM_PKG_DIR/$program" 2>&1 </dev/null) || rc=$?
  [ "$rc" = 3 ] || fail "$program without a program drive: exit code $rc"
  [[ $out == *"Das Programmverzeichnis $TROVAM_PKG_DIR liegt auf keinem Laufwerk."* ]] ||
    fail "$program without a program drive: $out"
  [[ $out == *"TROVAM_DRIVES"* ]] || fail "$program: the message does not name TROVAM_DRIVES: $out"
done

# No full-screen terminal: one German line, no screen, exit code 2.
while IFS='|' read -r term message; do
  tmux kill-session -t "$th_session" 2>/dev/null || true
  e2e_start "$e2e_home/work" "$term $TROVAM_PKG_DIR/trovam"
  rc=$(th_rc 10)
  [ "$rc" = 2 ] || fail "$term: exit code $rc"
  th_wait "Trovamat: $message" || fail "$term: no message"
  th_wait "Dieses Programm braucht ein Vollbild-Terminal, zum Beispiel TERM=xterm." ||
    fail "$term: the message does not say what is needed"
  th_screen | grep -q 'Akt. Verzeichnis\|◙' && fail "$term: a screen was drawn"
done <<'EOF_CASES'
env -u TERM|Die Umgebungsvariable TERM ist nicht gesetzt.
env TERM=dumb|TERM=dumb kann kein Vollbild zeigen.
EOF_CASES

# lupe on a dumb terminal writes the lines it writes into a pipe.
expected=$(cd "$e2e_home/work" && "$TROVAM_PKG_DIR/lupe" PROBE.ARJ | head -3)
[[ $expected == *"TROVAM  .DEF"* ]] || fail "lupe's plain text lacks the member: $expected"
tmux kill-session -t "$th_session" 2>/dev/null || true
e2e_start "$e2e_home/work" "env TERM=dumb $TROVAM_PKG_DIR/lupe PROBE.ARJ"
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "lupe on a dumb terminal: exit code $rc"
[ "$(th_screen | head -3)" = "$expected" ] || fail "lupe on a dumb terminal: $(th_screen | head -5)"
