#!/usr/bin/env bash
# Menu entries 7/3 and 7/4 with the real finders: finde's output in the lister, findarc's hits
# in the pick list (a short list stands in the middle) and the marked archive shown by lupe.
. "$(dirname "$0")/archive_lib.sh"

head -c 1500 /dev/zero >"$src/OLD.BAK"
head -c 20 /dev/zero >"$src/sub/DEEP.BAK"
(cd "$src" && zip -q "$arc/T.ZIP" Readme.txt lower.c && arj a -y "$arc/T.ARJ" NOTES >/dev/null)
# A PKLite-packed program: MZ header with the packer's mark at offset 30.
{ printf 'MZ'; head -c 28 /dev/zero; printf 'PK'; head -c 400 /dev/zero; } >"$src/PK.EXE"

start_shell
menu 7 3
th_wait ' Zu findende Dateien : ' || fail "7/3 did not ask for the patterns"
th_text '*.bak'
th_keys Enter
th_wait '    2 Dateien gefunden. Gesamtgröße: 1520 Bytes ( = 1 kBytes.)' 10 || fail "no totals in the lister"
th_screen | grep -qF '       OLD.BAK     1500 Bytes.' || fail "no line for OLD.BAK"
th_screen | grep -qF 'C:\SRC\SUB' || fail "no heading for the subdirectory"
th_keys q
menu_back
[ ! -e "$tmp_dir/TROVAM.TMP" ] || fail "TROVAM.TMP left behind"

menu 7 4
th_wait ' Archive zu suchen : ' || fail "7/4 did not ask for the masks"
th_text '*.zip *.arj *.exe'
th_keys Enter
th_wait ' Archiv(e) einsehen ' 10 || fail "no pick list"
# Three lines with 19 rows to spare: the list's top frame stands on row 11.
th_row 11 | grep -qF ' Archiv(e) einsehen ' || fail "list not centred: $(th_row 11)"
# Each item is findarc's line of 70 characters: the path, the format name right-aligned.
expect_cell 12 6 "C:\ARC\T.ZIP$(printf '%55s' '')ZIP"
expect_cell 13 6 "C:\ARC\T.ARJ$(printf '%55s' '')ARJ"
expect_cell 14 6 "C:\SRC\PK.EXE$(printf '%51s' '')PKLite"
th_keys Space Enter
th_wait ' T.ZIP ' 10 || fail "lupe does not show T.ZIP"
th_wait 'README  .TXT' || fail "member of T.ZIP not listed"
th_keys F10
menu_back
[ ! -e "$tmp_dir/TROVAM.TMP" ] || fail "TROVAM.TMP left behind"
quit_shell
echo "tools finders test passed"
