#!/usr/bin/env bash
# A self-extracting archive made by 3/1 with F3 (ARJ's -je, NAME.EXE) is read like any archive:
# 4/2 lists its members, and for its garbled twin made by 3/2 the password is asked first.
. "$(dirname "$0")/archive_lib.sh"
write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'STQUELL=C:\SRC' 'STFILES=*.*'

start_shell
th_keys F3
th_wait ' -je ' || fail "F3 did not switch the self-extractor on"
menu 3 1
after_run 'Adding    lower.c' "3/1 did not archive"
[ -s "$arc/TEST.EXE" ] || fail "no self-extracting TEST.EXE"

menu 4 2
th_wait ' Dateien extrahieren ' || fail "4/2 did not list the members of TEST.EXE"
for name in lower.c UPPER.DOC 'my file.txt'; do th_wait "  $name " || fail "4/2 lacks $name"; done
th_keys Escape
menu_back

# The garbled twin: 3/2 makes TWIN.EXE with a password.
menu 2 4
th_wait 'Archivverzeichnis :' || fail "2/4 did not ask"
th_keys Enter
th_wait 'Geben Sie einen neuen Archivnamen ein' || fail "2/4 did not ask for the name"
th_text 'TWIN'
th_keys Enter
th_wait ' C:\ARC\TWIN ' || fail "archive TWIN not taken"
menu 3 2
th_wait 'Geben Sie bitte das Paßwort ein' || fail "3/2 did not ask for the password"
th_text 'geheim'
th_keys Enter
after_run 'Adding    lower.c' "3/2 did not archive"
[ -s "$arc/TWIN.EXE" ] || fail "no self-extracting TWIN.EXE"

# Every top-level source file is gone; 4/2 asks for the password and extracts them again.
find "$src" -maxdepth 1 -type f -delete
menu 4 2
th_wait 'Geben Sie bitte das Paßwort ein' || fail "no password asked for the garbled TWIN.EXE"
th_text 'geheim'
th_keys Enter
th_wait ' Dateien extrahieren ' || fail "4/2 did not list the members of TWIN.EXE"
th_keys S-F3 Enter
after_run 'Extracting lower.c' "4/2 did not extract from TWIN.EXE"
[ "$(cat "$src/lower.c")" = lower ] && [ "$(cat "$src/my file.txt")" = "with blank" ] ||
  fail "the garbled members did not come back: $(ls "$src")"
expect_no_temp_files
quit_shell
