#!/usr/bin/env bash
# An archive name with a blank, a quote or ";" is one archive and runs nothing else, through
# archiving, listing, picking and testing; 3/5 runs a typed parameter line (ARJ's listing, then the
# pause); Shift-F8 shows the totals ARJ reports for the current archive and its rate.
. "$(dirname "$0")/archive_lib.sh"

write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'STFILES=*.*' 'STQUELL=C:\SRC'
seq 1 2000 >"$src/numbers.txt"        # compresses, so that the rate is not 0
(cd "$src" && arj a "$arc/TEST.ARJ" Readme.txt >/dev/null)
tree() { (cd "$e2e_home" && find . -path ./TMP -prune -o ! -name .lesshst -print | LC_ALL=C sort); }  # less keeps a history

start_shell
set_archive() {
  menu 2 4
  th_wait 'Archivverzeichnis :' || fail "2/4 did not ask"
  th_keys Enter
  th_wait 'Geben Sie einen neuen Archivnamen ein' || fail "2/4 did not ask for the name"
  th_text "$1"
  th_keys Enter
  th_wait " C:\\ARC\\$1 " || fail "archive $1 not taken"
}

# A double quote cannot stand in a DOS name: ARJ fails on it, and nothing else runs.
set_archive 'Q";TOUCH'
expected=$(tree)
menu 3 1
# ARJ's reason stays readable during the pause; the failure box follows it.
wait_pause_after "Can't open" || fail "ARJ's reason not shown before the pause"
th_screen | grep -qF 'Fehler beim Archiv-Handling' && fail "the failure box hides ARJ's output"
th_keys Space
th_wait 'Fehler beim Archiv-Handling' 10 || fail "no failure report for Q\";TOUCH"
th_keys Space
menu_back
[ "$(tree)" = "$expected" ] || fail "3/1 with a double quote: $(diff <(echo "$expected") <(tree))"

for name in 'A B' "X'Y;Z"; do
  set_archive "$name"
  expected="$(tree)
./ARC/$name.ARJ"
  expected=$(LC_ALL=C sort <<<"$expected")
  menu 3 1
  after_run 'Adding    numbers.txt' "3/1 did not archive into $name"
  [ "$(tree)" = "$expected" ] || fail "3/1 with $name: $(diff <(echo "$expected") <(tree))"
  [ "$(arj_names "$arc/$name.ARJ" | wc -l)" = 6 ] || fail "$name.ARJ: $(arj_names "$arc/$name.ARJ")"
  menu 5 2
  th_wait "$name.ARJ" 10 || fail "5/2 did not list $name"
  th_wait '(END)' || fail "5/2: the listing of $name is not in the lister"
  th_keys q
  menu_back
  menu 4 4                              # the entry enumerator reads it too
  th_wait '─ Dateien löschen ─' 10 || fail "4/4 did not list the entries of $name"
  th_keys Escape
  wait_gone '─ Dateien löschen ─'
  menu 6 2
  after_run 'Testing numbers.txt' "6/2 did not test $name"
  [ "$(tree)" = "$expected" ] || fail "after listing and testing $name: $(diff <(echo "$expected") <(tree))"
  expect_no_temp_files
done

# 3/5: the typed line runs as ARJ's parameters.
menu 3 5
th_wait 'Geben Sie bitte die Parameter ein' || fail "3/5 did not ask"
th_text 'l C:\ARC\TEST.ARJ'
th_keys Enter
wait_pause_after 'ARC/TEST.ARJ' || fail "3/5: no listing of TEST.ARJ and pause"
wait_pause_after ' 1 files ' || fail "3/5 did not list"   # the totals line of ARJ's listing
th_keys Space
menu_back

# Shift-F8: the status line of the current archive, with the totals of ARJ's listing.
read -r files orig packed _ < <(arj l "$arc/X'Y;Z.ARJ" | awk '/ files /{print $1, $3, $4}')
[ "$files" = 6 ] || fail "arj reports $files files"
rate=$((100 - packed * 100 / orig))
th_keys S-F8
th_wait " Status:  Orig.: $orig / Kompr.: $packed  / Rate: $rate% " || fail "status line: $(th_row 23)"
[[ "$(th_row 23)" == "▓▓▓ Status:  Orig.: $orig / Kompr.: $packed  / Rate: $rate% ▓"* ]] || fail "status row: $(th_row 23)"
th_keys S-F8
wait_gone ' Status: '
expect_no_temp_files
quit_shell
