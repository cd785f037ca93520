#!/usr/bin/env bash
# The everyday archive functions on a real tree: source path (2/3) and archive (2/4) set in their
# prompts, 3/1 with "u" and -r archives every file, 4/2 extracts picked entries into the source
# directory and leaves the selection file as the file mask, 5/2 and 5/3 show ARJ's
# listings in the lister, 6/2 tests, 4/4 deletes and 6/9 renames picked entries.
. "$(dirname "$0")/archive_lib.sh"

start_shell
menu 2 3
th_wait 'Quellverzeichnis :' || fail "2/3 did not ask for the source path"
th_text 'C:\SRC'
th_keys Enter
th_wait 'Geben Sie eine neue Dateispezifikation ein' || fail "2/3 did not ask for the file mask"
th_text '*.*'
th_keys Enter
menu_back
[[ "$(th_row 17)" == *" C:\\SRC "* ]] || fail "source path not shown: $(th_row 17)"
menu 2 4
th_wait 'Archivverzeichnis :' || fail "2/4 did not ask for the archive directory"
th_keys Enter
th_wait 'Geben Sie einen neuen Archivnamen ein' || fail "2/4 did not ask for the archive name"
th_text 'full'
th_keys Enter
th_wait ' C:\ARC\FULL ' || fail "archive not taken"

th_keys F7
th_wait ' -r ' || fail "F7 did not switch -r on"
menu 3 1
after_run 'Adding    lower.c' "3/1 did not archive"
[ "$(arj_names "$arc/FULL.ARJ")" = "$(cd "$src" && find . -type f -printf '%f\n' | LC_ALL=C sort)" ] ||
  fail "3/1 did not archive every file: $(arj_names "$arc/FULL.ARJ")"
grep -q ' 7 files' <<<"$(arj l "$arc/FULL.ARJ")" || fail "archive does not hold 7 files"

# 4/2: the pick list shows the entries in archive order; Space marks and moves on.
rm "$src/sub/inner/Data" "$src/my file.txt"
# Enter without a mark extracts nothing and leaves the file mask alone.
menu 4 2
th_wait ' Dateien extrahieren ' || fail "4/2 did not show the pick list"
th_keys Enter
menu_back
[[ "$(th_row 19)" != *"Selektionsdatei"* ]] || fail "an empty pick became the selection"
[ ! -e "$tmp_dir/TROVAM.SEL" ] || fail "an empty pick wrote the selection file"
expect_no_temp_files
menu 4 2
th_wait ' Dateien extrahieren ' || fail "4/2 did not show the pick list"
first=$(th_screen | grep -o '►  [^ ]*' | head -1)
[ "$first" = "►  Data" ] || fail "first entry: $first"
th_keys Space Down Down Down Down     # Data marked, on to "my file.txt"
th_wait '►  my file.txt' || fail "bar not on my file.txt"
th_keys Space Enter
after_run 'Extracting my file.txt' "no pause after the extraction"
[ -f "$src/sub/inner/Data" ] || fail "sub/inner/Data not extracted into the source directory"
[ "$(cat "$src/my file.txt")" = "with blank" ] || fail "my file.txt not extracted"
[ ! -e "$e2e_home/work/sub" ] && [ ! -e "$e2e_home/work/my file.txt" ] || fail "extracted into the current directory"
[[ "$(th_row 19)" == *" Selektionsdatei (Einsehen mit [F6]) "* ]] || fail "file mask: $(th_row 19)"
expect_no_temp_files

# 5/2 and 5/3: ARJ's listings in the lister; q returns to the menu.
for entry in 2 3; do
  menu 5 $entry
  th_wait 'FULL.ARJ' 10 || fail "5/$entry did not show the listing"
  th_wait 'my file.txt' || fail "5/$entry: listing lacks the picked entry"
  th_wait '(END)' || fail "5/$entry: the listing is not in the lister"
  th_keys q
  menu_back 10 "q did not return from the lister (5/$entry)"
  expect_no_temp_files
done

menu 6 2
after_run 'Testing my file.txt' "6/2 did not test"

# 4/4 deletes the picked entries.
th_keys S-F7          # back to the whole tree
menu_back
menu 4 4
th_wait ' Dateien löschen ' || fail "4/4 did not show the pick list"
th_keys Down Space    # deep.txt
th_wait '►  UPPER.DOC' || fail "bar did not move on"
th_keys Space Enter
after_run 'Deleting UPPER.DOC' "no pause after deleting"
names=$(arj_names "$arc/FULL.ARJ" | tr '\n' ' ')
[ "$names" = "Data NOTES Readme.txt lower.c my file.txt " ] || fail "after 4/4: $names"

# 6/9: ARJ asks for the new name in the terminal.
menu 6 9
th_wait ' Dateien umbenennen ' || fail "6/9 did not show the pick list"
th_keys Down Down     # NOTES
th_wait '►  NOTES' || fail "bar not on NOTES"
th_keys Space Enter
th_wait 'Enter new filename' 10 || fail "ARJ did not ask for the new name"
th_text 'NOTES.TXT'
th_keys Enter
after_run 'NOTES.TXT' "no pause after renaming"
names=$(arj_names "$arc/FULL.ARJ" | tr '\n' ' ')
[ "$names" = "Data NOTES.TXT Readme.txt lower.c my file.txt " ] || fail "after 6/9: $names"
expect_no_temp_files
quit_shell
