#!/usr/bin/env bash
# 3/6 in a real terminal: a drive with 10000 kB in use (its size and free space set through the
# test seam), an empty drive, and "*.DOC" with 100 KB of such files on drive D counted by the
# package's FINDE.EXE through GROESSE.DAT.
. "$(dirname "$0")/backup_lib.sh"

mkdir -p "$e2e_home/D/docs"
head -c 51200 /dev/urandom >"$e2e_home/D/docs/one.doc"
head -c 51200 /dev/urandom >"$e2e_home/D/TWO.DOC"

# Runs 3/6 for drive $1 with the file types $2 (Esc: the whole drive); rows 17 to 20 of counts.
forecast() {
  start_shell
  menu 3 6
  th_wait 'Grobe Prognose über die benötigte Diskettenzahl' || fail "no forecast window"
  th_keys "$1"
  th_wait 'Wenn nur Dateien eines bestimmten Typs' || fail "no types field"
  if [ "$2" = Esc ]; then th_keys Escape; else th_text "$2"; th_keys Enter; fi
  th_wait 'Benötigte Diskettenzahl bei den Formaten' 10 || fail "no table"
  counts=$(for row in 17 18 19 20; do cell "$row" 14 2; echo -n ":"; cell "$row" 32 30 | sed 's/ *$//'; echo; done)
  to_save=$(cell 12 5 60 | sed 's/ *$//')
  th_keys Space
  menu_back
  quit_shell
}

export TROVAM_TEST_FAULTS="size.C=20480000;free.C=10240000"
forecast c Esc
expect() { [ "$counts" = "$1" ] || fail "counts: $counts"; }
expect $' 0:28     14     8     7\n30:20     10     6     5\n50:14     7     4     4\n70:8     4     3     2'
export TROVAM_TEST_FAULTS="size.C=20480000;free.C=20480000"
forecast c Esc
expect $' 0:0     0     0     0\n30:0     0     0     0\n50:0     0     0     0\n70:0     0     0     0'
unset TROVAM_TEST_FAULTS
forecast d '*.DOC'
[ "$to_save" = 'Davon sind zu archivieren: 102400 Bytes ( = 100 kB).' ] || fail "row 12: $to_save"
expect $' 0:1     1     1     1\n30:1     1     1     1\n50:1     1     1     1\n70:1     1     1     1'
[ ! -e "$tmp_dir/GROESSE.DAT" ] || fail "GROESSE.DAT left behind"
echo "backup forecast test passed"
