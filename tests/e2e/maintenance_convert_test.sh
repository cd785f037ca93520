#!/usr/bin/env bash
# 6/7 turns TEST.ARJ into a TEST.EXE that extracts its files when run on Linux, TEST.ARJ still
# there while the delete question is open; 6/8 turns it back. With the archive drive short of room
# (the fault seam's free space) the conversion goes through the temporary directory on another
# drive, and a failure there (the seam's failing copy) brings the source back.
. "$(dirname "$0")/archive_lib.sh"

# The temporary directory is a drive of its own, so that the detour crosses drives.
export TROVAM_DRIVES="C=$e2e_home;P=$TROVAM_PKG_DIR;T=$tmp_dir;Z=/"
(cd "$src" && arj a "$arc/TEST.ARJ" Readme.txt NOTES >/dev/null)
sfx_extracts() {  # the self-extractor writes its files into a fresh directory
  local run="$e2e_home/run$1"
  mkdir "$run" && (cd "$run" && "$arc/TEST.EXE" -y >/dev/null) || fail "TEST.EXE does not run"
  [ "$(cat "$run/NOTES")" = notes ] || fail "TEST.EXE did not extract NOTES"
}
arc_files() { ls "$arc" | tr '\n' ' '; }

start_shell
menu 6 7
th_wait 'Ursprungsdatei TEST.ARJ löschen ?' 10 || fail "6/7 did not ask about the source"
[ "$(arc_files)" = "TEST.ARJ TEST.EXE " ] || fail "while asking: $(arc_files)"
th_keys n
menu_back
sfx_extracts 1
arj t "$arc/TEST.ARJ" >/dev/null || fail "the plain archive changed"

menu 6 8
th_wait 'Vorhandene Datei TEST.ARJ überschreiben [J/N] ?' || fail "6/8 did not ask before replacing TEST.ARJ"
th_keys j
th_wait 'Ursprungsdatei TEST.EXE löschen ?' 10 || fail "6/8 did not ask about the source"
th_keys j
menu_back
[ "$(arc_files)" = "TEST.ARJ " ] || fail "after 6/8: $(arc_files)"
[ "$(arj_names "$arc/TEST.ARJ" | tr '\n' ' ')" = "NOTES Readme.txt " ] || fail "6/8 wrote: $(arj_names "$arc/TEST.ARJ")"
quit_shell

# Drive C reports 100 bytes free: the archive goes to T: for the conversion.
shell_env="TROVAM_TEST_FAULTS=free.C=100"
start_shell
menu 6 7
th_wait 'Es ist nicht genug Platz im Archivverzeichnis, um die' || fail "no question about the room"
th_wait 'Ursprungsdatei TEST.ARJ löschen ?' || fail "no question about the source"
th_keys j
th_wait 'Archiv wird in Temporärverzeichnis verschoben ...' || fail "no notice of the move"
th_wait 'sfx-Datei wird aus Temporärverzeichnis zurückkopiert ...' 10 || fail "no notice of the way back"
menu_back
[ "$(arc_files)" = "TEST.EXE " ] || fail "after the detour: $(arc_files)"
[ -z "$(ls "$tmp_dir" | grep -i test)" ] || fail "left in the temporary directory: $(ls "$tmp_dir")"
sfx_extracts 2
quit_shell

# Moved out, converted, and the way back fails: the source comes back unchanged.
before=$(md5sum <"$arc/TEST.EXE")
shell_env="TROVAM_TEST_FAULTS='free.C=100;failop=2'"
start_shell
menu 6 8
th_wait 'Ursprungsdatei TEST.EXE löschen ?' || fail "no question about the source"
th_keys j
th_wait 'Schreibfehler' 10 || fail "the failed copy was not reported"
th_keys Space
menu_back
[ "$(arc_files)" = "TEST.EXE " ] || fail "after the failure: $(arc_files)"
[ "$(md5sum <"$arc/TEST.EXE")" = "$before" ] || fail "the source changed"
[ -z "$(ls "$tmp_dir" | grep -i test)" ] || fail "left in the temporary directory: $(ls "$tmp_dir")"
quit_shell
