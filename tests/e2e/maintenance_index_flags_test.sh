#!/usr/bin/env bash
# 4/9 lists the *.INX files of the program directory and shows the marked ones with the lister;
# 6/1 shows the backup-flag choice box at its place, moves with the keys and by hot letter, F1
# shows help page 7, an entry runs its ARJ line, and " Zurück" leaves.
. "$(dirname "$0")/archive_lib.sh"

use_own_package
echo "index one" >"$pkg_dir/FULL.INX"
echo "index two" >"$pkg_dir/PART.INX"
(cd "$src" && arj a "$arc/TEST.ARJ" Readme.txt NOTES >/dev/null)

start_shell
menu 4 9
th_wait ' Indexdateien ansehen ' || fail "4/9 showed no list"
th_wait '►  FULL.INX' || fail "FULL.INX not first"
th_screen | grep -q 'PART.INX' || fail "PART.INX not offered"
th_keys Space Space Enter
th_wait 'index one' 10 || fail "the lister did not show FULL.INX"
th_keys q
th_wait 'index two' 10 || fail "the lister did not show PART.INX"
th_keys q
menu_back 10 "4/9 did not return"

menu 6 1
# The box: columns 20 to 53 from row 9, the bar on the first item with its markers.
wait_cell 9 20 '┌' || fail "no choice box"
expect_cell 10 21 '► Backup-Flag setzen'
expect_cell 10 52 '◄'
expect_cell 17 22 ' Zurück'
th_keys Down Down
expect_cell 12 21 '► Markieren als Backup-Dateien ◄'
th_keys F1
th_wait 'Hilfe: Backup-Flags' || fail "F1 did not show help page 7"
th_keys Space
wait_cell 12 21 '► Markieren' || fail "the box did not come back after the help page"
th_keys Home Enter
wait_pause_after 'Chapters ON' || fail "Backup-Flag setzen did not run ARJ"
th_keys Space
wait_cell 10 21 '► Backup-Flag setzen' || fail "the box did not come back on its item"
th_keys End
expect_cell 17 21 '► Zurück'
th_keys Enter
menu_back
grep -q 'Chapters ON' <<<"$(arj l "$arc/TEST.ARJ")" || fail "the backup flag was not set"
quit_shell
