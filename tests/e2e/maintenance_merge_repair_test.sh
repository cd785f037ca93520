#!/usr/bin/env bash
# 3/4 merges two picked archives into the current one and removes its list file; 6/3 rebuilds a
# damaged archive from what ARJ recovered after the question, and when the rebuilt archive cannot
# take the old one's place (the fault seam) the old archive stays byte for byte and the recovered
# files are kept where the box says.
. "$(dirname "$0")/archive_lib.sh"

use_own_package
(cd "$src" && arj a "$arc/TEST.ARJ" Readme.txt >/dev/null && arj a "$arc/ONE.ARJ" NOTES >/dev/null &&
  arj a "$arc/TWO.ARJ" lower.c >/dev/null)

start_shell
menu 3 4
th_wait 'Extension der(s) zugefügten Archivs(e) : ARJ' || fail "3/4 did not ask for the extension"
th_keys Enter
th_wait ' Archive zusammenführen ' || fail "no pick list of archives"
th_wait '►  ONE.ARJ' || fail "ONE.ARJ not first"
th_keys Space Down Space Enter    # ONE and TWO; the current archive TEST is offered too
th_wait 'Wirklich zusammenführen ?' || fail "no merge question"
th_keys j
after_run 'Adding    lower.c' "3/4 did not merge"
[ "$(arj_names "$arc/TEST.ARJ" | tr '\n' ' ')" = "NOTES Readme.txt lower.c " ] ||
  fail "after 3/4: $(arj_names "$arc/TEST.ARJ")"
[ ! -e "$tmp_dir/TROVAM.SAJ" ] || fail "TROVAM.SAJ left behind"
quit_shell

# An archive whose middle member is damaged: ARJ recovers what it can and ends with code 3.
seq 1 3000 >"$src/numbers.txt"
(cd "$src" && arj a "$arc/DMG.ARJ" Readme.txt numbers.txt NOTES >/dev/null)
damage() {
  python3 - "$arc/DMG.ARJ" <<'EOF'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
at = data.find(b'numbers.txt') + 200
data[at] ^= 0xFF
data[at + 1] ^= 0x55
open(sys.argv[1], 'wb').write(data)
EOF
}
damage
write_cnf 'ARCHIVE=C:\ARC' 'STARC=DMG' 'LISTER=P:\LIST.COM'
repair_until_question() {
  start_shell
  menu 6 3
  th_wait 'ACHTUNG!!!' || fail "6/3 gave no warning"
  th_keys w
  # ARJ's own lines on the damage stay until a key; the box follows.
  wait_pause_after 'numbers.txt' || fail "ARJ's lines were not left on the screen"
  th_keys Space
  th_wait 'ARJ hat den Fehlercode 3 zurückgegeben.' 10 || fail "no failure box for code 3"
  th_keys Space
  th_wait 'Archiv aus den geretteten Dateien neu aufbauen ?' || fail "no rebuild question"
  th_keys j
}
repair_until_question
after_run 'Testing NOTES' "no rebuild"
arj t "$arc/DMG.ARJ" >/dev/null || fail "the rebuilt archive does not test good"
[ "$(arj_names "$arc/DMG.ARJ" | tr '\n' ' ')" = "NOTES Readme.txt numbers.txt " ] || fail "rebuilt: $(arj_names "$arc/DMG.ARJ")"
[ -z "$(ls -A "$pkg_dir" | grep ARJTMP)" ] || fail "scratch directory left: $(ls "$pkg_dir")"
[ "$(ls "$arc")" = "$(printf 'DMG.ARJ\nONE.ARJ\nTEST.ARJ\nTWO.ARJ')" ] || fail "archive directory: $(ls "$arc")"
quit_shell

damage
before=$(md5sum <"$arc/DMG.ARJ")
shell_env="TROVAM_TEST_FAULTS=failop=1"
repair_until_question
th_wait 'Schreibfehler' 10 || fail "the failed replacement was not reported"
th_keys Space
th_wait 'Taste drücken' || fail "no pause"
th_keys Space
th_wait 'Die geretteten Dateien liegen in' || fail "no box about the recovered files"
th_wait 'C:\PKG\ARJTMP.000' || fail "the box does not say where"
th_keys Space
menu_back
[ "$(md5sum <"$arc/DMG.ARJ")" = "$before" ] || fail "the damaged archive changed"
[ "$(ls "$pkg_dir/ARJTMP.000" | tr '\n' ' ')" = "NOTES Readme.txt numbers.txt " ] || fail "recovered: $(ls "$pkg_dir/ARJTMP.000")"
[ ! -e "$pkg_dir/ARJTMP" ] || fail "ARJTMP left"
[ "$(ls "$arc" | tr '\n' ' ')" = "DMG.ARJ ONE.ARJ TEST.ARJ TWO.ARJ " ] || fail "work file left: $(ls "$arc")"
quit_shell
