#!/usr/bin/env bash
# 3/3 with the mode "m" and both questions answered "J" moves a directory branch into the
# archive and removes it; 9/9 deletes a branch after two questions, and "N" keeps it.
. "$(dirname "$0")/archive_lib.sh"

write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'STFILES=*.*'
mkdir -p "$e2e_home/KEEP/deeper"
echo keep >"$e2e_home/KEEP/deeper/file"
start_shell
th_keys F6 F6 F6
th_wait ' Move ' || fail "F6 did not reach Move"
th_keys F7
th_wait ' -r ' || fail "F7 did not switch -r on"

# Choose C:\SRC\SUB: ".." to C:\, into SRC, SUB highlighted and chosen with F10.
choose_sub() {
  th_wait 'C:\WORK\*.*' || fail "no directory window"
  th_keys Enter
  th_wait 'C:\*.*' || fail "not in C:\\"
  th_keys Right Right Right Enter    # ARC CFG KEEP SRC
  th_wait 'C:\SRC\*.*' || fail "not in C:\\SRC"
  th_keys Right F10
}
menu 3 3
choose_sub
th_wait 'Gepacktes Verzeichnis anschließend löschen [J/N] ?' || fail "no first question"
th_keys J
th_wait 'Sind Sie absolut sicher [J/N] ?' || fail "no second question"
th_keys J
after_run 'Adding    inner' "3/3 did not archive the branch"
names=$(arj_names "$arc/TEST.ARJ" | tr '\n' ' ')
[ "$names" = "Data deep.txt " ] || fail "archived: $names"
grep -q 'inner' <<<"$(arj l "$arc/TEST.ARJ" -jyco)" || grep -q 'inner/Data' <<<"$(arj v "$arc/TEST.ARJ")" ||
  fail "the subdirectory's path is not stored"
wait_until test ! -e "$src/sub" || fail "the branch is still there: $(find "$src/sub")"
[ -f "$src/NOTES" ] || fail "files beside the branch were deleted"
[[ "$(th_row 17)" == *" C:\\WORK "* ]] || fail "current directory changed: $(th_row 17)"

# 9/9: "N" at the second question keeps the branch; "J" twice deletes it.
menu 9 9
th_wait 'C:\WORK\*.*' || fail "9/9: no directory window"
th_keys Enter
th_wait 'C:\*.*' || fail "not in C:\\"
th_keys Right Right F10    # ARC CFG KEEP SRC TMP WORK: KEEP is the third
th_wait 'Folgenden Verzeichnisast inklusive aller Dateien löschen' || fail "9/9: no question"
th_wait '  KEEP  ' || fail "9/9 names another directory"
th_keys J
th_wait 'Sind Sie absolut sicher' || fail "9/9: no second question"
th_keys N
menu_back
[ -f "$e2e_home/KEEP/deeper/file" ] || fail "N deleted the branch"
menu 9 9
th_wait 'C:\WORK\*.*' || fail "9/9: no directory window"
th_keys Enter
th_wait 'C:\*.*' || fail "not in C:\\"
th_keys Right Right F10
th_wait '  KEEP  ' || fail "9/9 names another directory"
th_keys J
th_wait 'Sind Sie absolut sicher' || fail "9/9: no second question"
th_keys J
wait_until test ! -e "$e2e_home/KEEP" || fail "9/9 did not delete the branch"
wait_gone 'Verzeichnisast wird gelöscht'
menu_back
[ -f "$src/NOTES" ] && [ -d "$e2e_home/work" ] || fail "9/9 deleted more"
quit_shell
