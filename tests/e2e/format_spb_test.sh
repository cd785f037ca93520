#!/usr/bin/env bash
# The formatter in a real terminal: the summary of a full format, the disk-error box with its
# choice, the usage box; and menu entry 7/1 of the shell formatting a 720K image with the real spb.
. "$(dirname "$0")/lib.sh"

press() { tmux send-keys -t "$th_session" "$@"; }
new_session() { tmux kill-session -t "$th_session" 2>/dev/null || true; }
bpb_word() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }  # image, offset

mkdir -p "$e2e_home/a"
export TROVAM_DRIVES="$TROVAM_DRIVES;A=$e2e_home/a,$e2e_home/a.img"

# A full format with verification of an image that does not exist yet.
e2e_start "$e2e_home" "$TROVAM_PKG_DIR/spb A K P"
th_wait 'Bytes total' 20 || fail "no summary"
expect_cell 11 29 "1457664 Bytes total    "
expect_cell 12 29 "      0 davon schlecht "
expect_cell 13 29 "1457664 Bytes verfügbar"
press Enter
[ "$(th_rc)" = 0 ] || fail "exit code after the summary"
[ "$(stat -c %s "$e2e_home/a.img")" = 1474560 ] || fail "image size"

# A write-protected image: the box offers new tries and the end.
chmod 0444 "$e2e_home/a.img"
new_session
e2e_start "$e2e_home" "$TROVAM_PKG_DIR/spb A K"
th_wait 'Schreibschutzfehler!' 10 || fail "no disk-error box"
expect_cell 14 28 "A)bbrechen or N)ochmal ?"
press n
th_wait 'Schreibschutzfehler!' || fail "the box after new tries"
press a
[ "$(th_rc)" = 0 ] || fail "exit code after A)bbrechen"
chmod 0644 "$e2e_home/a.img"

# No argument: the usage box.
new_session
e2e_start "$e2e_home" "$TROVAM_PKG_DIR/spb"
th_wait 'Syntax : SPB Lw [/4|/7] [/P] [/K|/D]' 10 || fail "no usage box"
th_row 9 | grep -qF ' Spurblitz 4.06 ' || fail "title of the box"
press Space
[ "$(th_rc)" = 0 ] || fail "exit code after the usage box"

# 7/1 in the shell: one floppy drive of 720K, a full format without marking.
truncate -s 737280 "$e2e_home/a.img"
new_session
e2e_start "$e2e_home" "$TROVAM_PKG_DIR/trovam"
th_wait 'Konfigurationsdatei nicht gefunden' 10 || fail "shell did not start"
press Escape
th_wait ' Akt. Verzeichnis: ' || fail "no status screen"
press d; th_wait 'Disketten formatieren' || fail "no Disk box"
press Enter
th_wait 'Quick, komplett formatieren oder nur Dateien löschen? [Q/K/D]' || fail "no mode question"
th_screen | grep -qF 'Laufwerk A: oder B:' && fail "asked for a second drive"
press k
th_wait 'Schlechte Sektoren markieren? [J/N]' || fail "no marking question"
press n
th_wait 'Bytes total' 20 || fail "spb shows no summary"
expect_cell 11 29 " 730112 Bytes total    "
press Enter
th_wait ' Akt. Verzeichnis: ' 10 || fail "back in the shell"
[ "$(bpb_word "$e2e_home/a.img" 19)" = 1440 ] || fail "720K boot sector"
[ "$(stat -c %s "$e2e_home/a.img")" = 737280 ] || fail "image size changed"
press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "shell exit code $rc"
echo "format spb test passed"
