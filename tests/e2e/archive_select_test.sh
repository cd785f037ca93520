#!/usr/bin/env bash
# 2/2 picks three files of a directory into the selection file (the name with a blank among them);
# a following 3/1 archives exactly those, from the selected directory.
. "$(dirname "$0")/archive_lib.sh"

start_shell
menu 2 2
th_wait 'C:\WORK\*.*' || fail "2/2 did not open the directory window"
th_keys Enter                          # ".." to C:\
th_wait 'C:\*.*' || fail "not in C:\\"
th_keys Right Right F10                # SRC highlighted, chosen
th_wait ' Datei(en) selektieren ' || fail "no pick list of the files"
th_wait '►  NOTES ' || fail "first file: $(th_row 10)"
th_keys Space Down Space Down Space    # NOTES, UPPER.DOC, MYFILE~1.TXT
th_keys Enter
menu_back
[[ "$(th_row 19)" == *" Selektionsdatei (Einsehen mit [F6]) "* ]] || fail "file mask: $(th_row 19)"
[[ "$(th_row 17)" == *" C:\\SRC "* ]] || fail "source path is not the selected directory: $(th_row 17)"
[ "$(cat "$tmp_dir/TROVAM.SEL")" = $'NOTES\nUPPER.DOC\nmy file.txt' ] ||
  fail "selection file: $(cat -A "$tmp_dir/TROVAM.SEL")"

menu 3 1
after_run 'Adding    my file.txt' "3/1 did not archive the selection"
names=$(arj_names "$arc/TEST.ARJ" | tr '\n' ' ')
[ "$names" = "NOTES UPPER.DOC my file.txt " ] || fail "archived: $names"
[ -f "$src/NOTES" ] || fail "u removed a source file"

# A file whose name holds a line break cannot stand in the selection file: a box names it.
printf 'x' >"$src/two"$'\n'"lines"
menu 2 2
th_wait 'C:\WORK\*.*' || fail "2/2 did not open the directory window again"
th_keys Enter
th_wait 'C:\*.*' || fail "not in C:\\"
th_keys Right Right F10
th_wait ' Datei(en) selektieren ' || fail "no pick list of the files"
th_keys S-F3 Enter
th_wait 'Nicht in die Auswahl aufgenommen' || fail "the file left out was not named"
th_wait 'TWO_LI~1' || fail "the box does not name the file"
th_keys Space
menu_back
grep -q 'lines' "$tmp_dir/TROVAM.SEL" && fail "a name with a line break reached the selection file"
grep -qx 'NOTES' "$tmp_dir/TROVAM.SEL" || fail "the other files are missing: $(cat "$tmp_dir/TROVAM.SEL")"
quit_shell
[ ! -e "$tmp_dir/TROVAM.SEL" ] || fail "the selection file outlived the shell"
