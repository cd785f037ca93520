#!/usr/bin/env bash
# With /T and a test signature (a database made with sigtool from one fixture file): archiving the
# file runs no ARJ, extracting it shows the scanner's finding and then asks whether to delete the
# archive, 6/12 extracts into its scratch directory, finds it and removes the scratch directory; a
# clean archive gives no question; without clamscan the scanner's exit code 2 reaches the shell
# and nothing is deleted.
. "$(dirname "$0")/archive_lib.sh"

write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'STFILES=*.*' 'STQUELL=C:\SRC' 'SCANNER=SCAN.EXE'
infected="Trovamat test signature: this file counts as infected."
echo "$infected" >"$src/infected.dat"
(cd "$src" && sigtool --md5 infected.dat >"$e2e_home/test.hdb")
shell_env="TROVAM_SCAN_DATABASE='$e2e_home/test.hdb'"
# After a question box the pause stands alone on the shell's screen.
pause_then_menu() {
  th_wait 'Bitte beliebige Taste drücken' || fail "$1"
  th_keys Space
  menu_back
}

start_shell /T
menu 3 1
after_run 'infected.dat' "the scanner did not run before archiving"
[ ! -e "$arc/TEST.ARJ" ] || fail "ARJ ran although the scanner found the signature"
[ ! -e "$src/infected.dat" ] || fail "SCAN's second run with /D did not remove the infected file"

# An archive holding the infected file, extracted into the emptied source directory.
echo "$infected" >"$e2e_home/infected.dat"
(cd "$e2e_home" && arj a "$arc/TEST.ARJ" infected.dat >/dev/null)
rm -rf "${src:?}"/*
menu 4 1
# The scanner's finding stays readable until a key; the question follows.
wait_pause_after 'FOUND' || fail "4/1: the scanner's finding was not left on the screen"
th_keys Space
th_wait 'Ein Virus wurde gefunden!' 10 || fail "no question after extracting the infected file"
th_wait 'Soll das betroffene Archiv gelöscht werden ?' || fail "no delete question"
th_keys j
pause_then_menu "no pause after the extraction"
[ ! -e "$arc/TEST.ARJ" ] || fail "the archive was not deleted"

# 6/12 on the infected archive: the files come out in TEMP\ARJTMP, and the directory goes again.
(cd "$e2e_home" && arj a "$arc/TEST.ARJ" infected.dat >/dev/null)
menu 6 12
wait_pause_after 'FOUND' || fail "6/12: the scanner's finding was not left on the screen"
th_keys Space
th_wait 'Ein Virus wurde gefunden!' 10 || fail "6/12 did not find the signature"
[ -d "$tmp_dir/ARJTMP" ] || fail "no scratch directory in the temporary directory"
th_keys n
pause_then_menu "no pause after 6/12"
[ -e "$arc/TEST.ARJ" ] || fail "the archive was deleted although the answer was no"
[ ! -e "$tmp_dir/ARJTMP" ] || fail "the scratch directory is left"

# A clean archive: no question, straight to the pause.
echo clean >"$e2e_home/clean.txt"
(cd "$e2e_home" && arj a "$arc/TEST.ARJ" clean.txt >/dev/null && arj d "$arc/TEST.ARJ" infected.dat >/dev/null)
menu 6 12
wait_pause_after 'clean.txt' || fail "no pause after 6/12 on a clean archive"
! th_screen | grep -q 'Ein Virus wurde gefunden!' || fail "a clean archive gave a question"
th_keys Space
menu_back
[ ! -e "$tmp_dir/ARJTMP" ] || fail "the scratch directory is left"
quit_shell

# No clamscan on PATH: only the tools the shell and the adapter use.
tools="$e2e_home/tools"
mkdir "$tools"
for tool in arj less mktemp rm dirname basename find; do ln -s "$(command -v "$tool")" "$tools/"; done
(cd "$e2e_home" && arj a "$arc/TEST.ARJ" infected.dat >/dev/null)
before=$(md5sum <"$arc/TEST.ARJ")
shell_env="$shell_env PATH='$tools'"
start_shell /T
menu 6 12
wait_pause_after 'clamscan ist nicht installiert' || fail "the adapter did not say clamscan is missing"
! th_screen | grep -q 'Ein Virus wurde gefunden!' || fail "exit code 2 was taken for a virus"
th_keys Space
menu_back
[ "$(md5sum <"$arc/TEST.ARJ")" = "$before" ] || fail "the archive changed without a scanner"
echo "$infected" >"$src/again.dat"
menu 3 1
wait_pause_after 'clamscan ist nicht installiert' || fail "no scan before archiving"
th_keys Space
menu_back
[ "$(md5sum <"$arc/TEST.ARJ")" = "$before" ] || fail "ARJ ran although the scan failed"
[ -e "$src/again.dat" ] || fail "a failed scan deleted a file"
quit_shell
