#!/usr/bin/env bash
# When ARJ fails in a maintenance function, its own lines on why stay on the screen with the pause
# until a key, and only then the failure box follows: the box used to wipe them at once, and the
# comment functions and printing reported nothing. Where ARJ's output went to NUL the box comes at
# once. The current archive here is a ZIP under an .ARJ name; nothing may change it.
. "$(dirname "$0")/archive_lib.sh"

use_own_package
(cd "$src" && zip -q "$arc/FAKE.ARJ" Readme.txt NOTES)
before=$(md5sum <"$arc/FAKE.ARJ")
write_cnf 'ARCHIVE=C:\ARC' 'STARC=FAKE' 'LISTER=P:\LIST.COM' 'DRUCKER=C:\DRUCK.TXT'

# Waits for ARJ's reason above the pause, then the failure box with ARJ's code after a key.
reason_then_box() {  # what ran
  wait_pause_after 'is not an ARJ archive' || fail "$1: ARJ's reason was not left on the screen"
  th_keys Space
  th_wait 'ARJ hat den Fehlercode 9 zurückgegeben.' || fail "$1: no failure box after the pause"
  th_keys Space
}

start_shell
menu 6 1                  # backup flags, " Backup-Flag setzen"
wait_cell 10 21 '► Backup-Flag setzen' || fail "no choice box"
th_keys Enter
reason_then_box "6/1"
wait_cell 10 21 '► Backup-Flag setzen' || fail "6/1: the choice box did not come back"
th_keys Escape
menu_back
menu 6 7                  # self-extractor
reason_then_box "6/7"
menu_back
menu 6 4                  # file comments: no pause after a good run, but a failure is reported
reason_then_box "6/4"
menu_back
menu 6 5                  # the archive comment from a file: NUL runs ARJ at once
th_wait 'löscht den Kommentar' || fail "6/5 asked for no file name"
th_text NUL
th_keys Enter
reason_then_box "6/5"
menu_back
menu 6 6                  # the comment out into "!": ARJ's output goes to NUL, the box comes at once
th_wait 'ARJ hat den Fehlercode 9 zurückgegeben.' || fail "6/6: no failure box"
th_screen | grep -q 'Bitte beliebige Taste' && fail "6/6: a pause over the menu screen"
th_keys Space
menu_back
[ ! -e "$e2e_home/work/!" ] || fail "6/6 left the file !"
menu 4 7                  # printing into a file: ARJ's lines went there, the box follows the pause
th_wait 'Bitte beliebige Taste drücken' || fail "4/7: no pause"
th_keys Space
th_wait 'ARJ hat den Fehlercode 9 zurückgegeben.' || fail "4/7: the failed print was passed off as done"
th_keys Space
menu_back
grep -q 'is not an ARJ archive' "$e2e_home/DRUCK.TXT" || fail "4/7: ARJ's lines are not in the printer file"
menu 3 4                  # merging: the current archive as the only one offered
th_wait 'Extension der(s) zugefügten Archivs(e) : ARJ' || fail "3/4 did not ask for the extension"
th_keys Enter
th_wait '►  FAKE.ARJ' || fail "no pick list of archives"
th_keys Space Enter
th_wait 'Wirklich zusammenführen ?' || fail "no merge question"
th_keys j
reason_then_box "3/4"
menu_back
menu 6 3                  # repair: the scratch directory goes again
th_wait 'ACHTUNG!!!' || fail "6/3 gave no warning"
th_keys w
reason_then_box "6/3"
menu_back
[ ! -e "$pkg_dir/ARJTMP" ] || fail "6/3 left its scratch directory"
[ "$(md5sum <"$arc/FAKE.ARJ")" = "$before" ] || fail "the archive changed"
[ "$(ls "$arc")" = "FAKE.ARJ" ] || fail "files left in the archive directory: $(ls "$arc")"
quit_shell
