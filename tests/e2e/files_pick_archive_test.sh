#!/usr/bin/env bash
# Menu entry 2/1 and Shift-F1: the file window on the archive directory lists its archives,
# sorts them by size in both directions, and the archive chosen (or typed) becomes the current
# archive on the status screen; Esc keeps it.
. "$(dirname "$0")/files_lib.sh"

arc="$e2e_home/ARC"
mkdir -p "$arc/OLD"
head -c 20000 /dev/urandom >"$e2e_home/big.bin"
echo small >"$e2e_home/small.txt"
(cd "$e2e_home" && arj a "$arc/BIG.ARJ" big.bin >/dev/null && arj a "$arc/SMALL.ARJ" small.txt >/dev/null)
echo note >"$arc/NOTE.TXT"
write_cnf "ARCHIVE=C:\ARC" "STARC=NAMENLOS"
big_size=$(stat -c %s "$arc/BIG.ARJ")
small_size=$(stat -c %s "$arc/SMALL.ARJ")

# The window: detailed view, columns 13-67, list rows from row 11; names at column 15.
entry_name() { local r; r=$(th_row "$1"); r=${r:14:12}; echo ${r}; }
expect_names() {  # the names on the list rows from row 11 on
  local row=11 want got
  for want in "$@"; do
    got=$(entry_name $row)
    [ "$got" = "$want" ] || fail "list row $row: expected [$want], got [$got]"
    row=$((row + 1))
  done
}

start_shell
[[ "$(th_row 21)" == *" C:\\ARC\\NAMENLOS "* ]] || fail "archive row at start: $(th_row 21)"
th_keys Enter
th_wait 'C:\ARC\*.ARJ' || fail "2/1 did not open the window on the archive directory"
# Directories first, then the archives of the mask; the TXT file is not listed.
expect_names .. OLD BIG.ARJ SMALL.ARJ ""
[[ "$(th_row 8)" == *"Passende Dateien:  2 "*"Bytes total: $((big_size + small_size)) │"* ]] ||
  fail "counts: $(th_row 8)"
[[ "$(th_row 13)" == *" BIG.ARJ        $big_size    "*" A  │"* ]] || fail "detailed entry: $(th_row 13)"

th_keys M-g                      # by size: the directories (size 0) first
wait_row 13 '*SMALL.ARJ*' || fail "Alt-G did not sort by size"
expect_names .. OLD SMALL.ARJ BIG.ARJ
th_keys M-o                      # largest first, and it is current
wait_row 11 '*BIG.ARJ*' || fail "Alt-O did not reverse the order"
expect_names BIG.ARJ SMALL.ARJ
th_keys Enter
th_wait ' C:\ARC\BIG ' || fail "the chosen archive is not the current one"
[[ "$(th_row 21)" == *" C:\\ARC\\BIG "* ]] || fail "archive row: $(th_row 21)"

# Esc keeps the current archive.
th_wait 'Aktuelles Archiv' || fail "menu not open again"
th_keys Enter
th_wait 'C:\ARC\*.ARJ' || fail "2/1 did not open again"
expect_names .. OLD BIG.ARJ SMALL.ARJ   # each call starts in DOS order
th_keys Escape
th_wait 'Aktuelles Archiv' || fail "Esc did not close the window"
[[ "$(th_row 21)" == *" C:\\ARC\\BIG "* ]] || fail "Esc changed the archive: $(th_row 21)"

# Shift-F1 opens the same window; a typed name is taken behind the shown directory.
th_keys S-F1
th_wait 'C:\ARC\*.ARJ' || fail "Shift-F1 did not open the window"
th_text 'neu'
th_wait 'Name eingeben (oder Esc)' || fail "typing did not open the name prompt"
th_keys Enter
th_wait ' C:\ARC\NEU ' || fail "the typed archive is not the current one"

quit_shell
