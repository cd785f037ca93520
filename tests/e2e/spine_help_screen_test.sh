#!/usr/bin/env bash
# The help screen of /? and /h: two pages, the second after a key, exit code 0.
. "$(dirname "$0")/lib.sh"

mkdir -p "$e2e_home/work"
restart() { tmux kill-session -t "$th_session" 2>/dev/null || true; e2e_start "$e2e_home/work" "$@"; }

for switch in '/?' '/h'; do
  restart "$TROVAM_PKG_DIR/trovam '$switch'"
  th_wait 'Kommandozeilenparameter für TROVAM.EXE :' || fail "$switch: no help title"
  th_wait '  /NOXMS    keine Benutzung von XMS-Speicher.' || fail "$switch: page 1 incomplete"
  th_wait '  Bitte Taste drücken...' || fail "$switch: no key prompt"
  expect_row 3 '  /?, /H    zeigt diese Hilfe an.'
  th_screen | grep -q '/WARTEN' && fail "$switch: page 2 shown before the key"
  th_keys Space
  th_wait '  /WARTEN   bei <Extras><Alle> auf Tastendruck für Diskwechsel warten.' || fail "$switch: no page 2"
  expect_row 3 '  /P        startet im Paßwort-Modus.'
  expect_row 1 'Kommandozeilenparameter für TROVAM.EXE :'
  rc=$(th_rc 5)
  [ "$rc" = 0 ] || fail "$switch: exit code $rc"
done

