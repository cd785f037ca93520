#!/usr/bin/env bash
# The demo keeps what it writes in its own folder: Alt-F10 saves TROVAM.CNF and TROVAM.COL there
# (never over the package's), 2/8 finds its own TROVAM.ROU, and its children get the demo's
# temporary directory.
. "$(dirname "$0")/lib.sh"

demo="$e2e_home/demo"
e2e_start "$e2e_home" "TROVAM_DEMO_DIR='$demo' TROVAM_DEMO_PKG='$TROVAM_PKG_DIR' bash '$TROVAM_SOURCE_DIR/tools/demo.sh'"
th_wait 'Aktuelles Archiv' 20 || fail "demo did not start"
[ -f "$demo/TROVAM.ROU" ] || fail "the demo has no routine file of its own (2/8 would save over the package's)"
tmux send-keys -t "$th_session" Escape
th_wait '└─────────────────────────────────────────────────────────────────────────────┘' || fail "box not closed"
touch -d '-2 seconds' "$e2e_home/marker"

th_keys M-F10
th_wait '■■■ Datei TROVAM.CNF wird geschrieben... ■■■' || fail "no writing window"
for ((i = 0; i < 100; i++)); do [ "$demo/TROVAM.COL" -nt "$e2e_home/marker" ] && break; sleep 0.05; done
[ "$demo/TROVAM.COL" -nt "$e2e_home/marker" ] || fail "TROVAM.COL not saved in the demo folder"
[ "$demo/TROVAM.CNF" -nt "$e2e_home/marker" ] || fail "TROVAM.CNF not saved in the demo folder"
[ "$TROVAM_PKG_DIR/TROVAM.COL" -nt "$e2e_home/marker" ] && fail "the package's TROVAM.COL was written"

# 9/3: a child reports the temporary directory it was given.
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after saving"
th_keys b; th_wait 'Kommandoprozessor' || fail "no Befehle box"
th_keys b; th_wait ' DOS-Befehl => ' || fail "no command prompt"
th_keys M-d; th_text 'echo $TEMP $TMPDIR >C:\TEMP.TXT'; th_keys Enter
th_wait 'Bitte beliebige Taste drücken ....' || fail "no pause after the command"
[ "$(cat "$demo/TEMP.TXT" 2>/dev/null)" = "$demo/TEMP $demo/TEMP" ] || fail "temporary directory: $(cat "$demo/TEMP.TXT" 2>/dev/null)"
th_keys Space
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after the pause"
th_keys F10
[ "$(th_rc 10)" = 0 ] || fail "exit code"
