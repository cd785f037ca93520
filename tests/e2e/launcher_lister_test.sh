#!/usr/bin/env bash
# Menu entry 9/1 shows the manual TROVAM.DOC (code page 437) in the package's lister, readable, and
# q returns to the menu.
. "$(dirname "$0")/lib.sh"

press() { tmux send-keys -t "$th_session" "$@"; }

mkdir -p "$e2e_home/work"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"
press Escape
th_wait '└─────────────────────────────────────────────────────────────────────────────┘' || fail "box not closed"
press b; th_wait 'Kommandoprozessor' || fail "no Befehle box"
press Enter   # 9/1, the first entry
th_wait 'TROVAMAT - Die Archiv-Shell für ARJ' || fail "the manual is not shown"
th_screen | grep -q 'may be a binary file' && fail "the lister took the manual for a binary file"
th_wait 'Trovamat ist eine Menü-Oberfläche für den Archivierer ARJ.' || fail "umlauts of the manual garbled"
press q
th_wait ' Akt. Verzeichnis: ' || fail "no status screen after the lister"
th_wait '►TROVAM.DOC lesen' || fail "menu not back at 9/1"
press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
