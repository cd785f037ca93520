#!/usr/bin/env bash
# Menu entries 7/2, 7/5 and 7/6: a floppy copied from one image-backed drive to the other with
# the DISKDUO.EXE adapter, byte for byte; the RAM disk's no-EMS box; the packer question with a
# key that names no packer. Then the adapter alone with one drive, asking for the disk change.
. "$(dirname "$0")/archive_lib.sh"

mkdir -p "$e2e_home/a" "$e2e_home/b"
head -c 737280 /dev/urandom >"$e2e_home/a.img"
truncate -s 737280 "$e2e_home/b.img"
export TROVAM_DRIVES="$TROVAM_DRIVES;A=$e2e_home/a,$e2e_home/a.img;B=$e2e_home/b,$e2e_home/b.img"

start_shell
menu 7 2
answer() { th_wait "$1" 10 || fail "not shown: $1"; th_keys "$2"; }
answer 'Quellaufwerk ? A: oder B: [A/B] (Enter=A:)' a
answer 'Ziellaufwerk ? A: oder B: [A/B] (Enter=A:)' b
answer 'Zieldiskette verifizieren ? [J/N]' j
answer 'Zieldiskette immer formatieren ? [J/N]' n
answer 'Bitte Quelldiskette in Laufwerk A: und Zieldiskette in Laufwerk B: einlegen.' Space
th_wait 'Diskette kopiert.' 20 || fail "no copy"
th_screen | grep -qF 'Verifiziere Zieldiskette in Laufwerk B:' || fail "not verified"
cmp -s "$e2e_home/a.img" "$e2e_home/b.img" || fail "the copy differs"
th_keys Space
menu_back

menu 7 5
th_wait 'Kein Expanded Memory verfügbar !' || fail "no EMS box"
th_keys Space
menu_back

menu 7 6
answer 'Diet, PKLite oder LZExe ?' x
th_wait '■■■ Datei  nicht gefunden ! ■■■' || fail "no not-found box with an empty name"
th_keys Space
menu_back
quit_shell

# One drive: the disk is read, then changed for the target.
e2e_start "$e2e_home" "$TROVAM_PKG_DIR/diskduo A: A:"
answer 'Bitte die Quelldiskette in Laufwerk A: einlegen' Space
answer 'Bitte jetzt die Zieldiskette in Laufwerk A: einlegen' Space
answer 'Diskette kopiert.' Space
[ "$(th_rc 10)" = 0 ] || fail "diskduo exit code"
cmp -s "$e2e_home/a.img" "$e2e_home/b.img" || fail "the source changed"
echo "tools disk test passed"
