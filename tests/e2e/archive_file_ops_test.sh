#!/usr/bin/env bash
# The file operations of the utilities menu: 9/7 copies archives into a new directory (created on
# the way) and moves one, 9/8 deletes archives after the question, 9/6 deletes files of a chosen
# directory. Only files with the archive extension are offered; "N" deletes nothing.
. "$(dirname "$0")/archive_lib.sh"

for name in one two six; do echo "$name" >"$e2e_home/$name.txt"; done
(cd "$e2e_home" && for name in one two six; do arj a "$arc/${name^^}.ARJ" "$name.txt" >/dev/null; done)
echo note >"$arc/NOTE.TXT"
backup="$e2e_home/BACKUP"

# Marks the lines whose hot letters are given (the list order is the directory's).
mark() { local letter; for letter in "$@"; do th_text "$letter"; th_keys Space; done; }

start_shell
menu 9 7
th_wait ' Archiv(e) kopieren ' || fail "9/7 did not list the archives"
[ "$(th_screen | grep -c '\.ARJ ')" = 3 ] || fail "9/7 does not list exactly the three archives"
th_screen | grep -q 'NOTE.TXT' && fail "9/7 lists a file of another extension"
mark O T
th_keys Enter
th_wait ' Zielverzeichnis : ' || fail "no target prompt"
th_text 'C:\BACKUP'
th_keys Enter
th_wait 'Archiv(e) kopieren oder verschieben? [K/V]' || fail "no copy-or-move question"
th_keys K
wait_gone 'Dateien werden kopiert/verschoben'

cmp -s "$arc/ONE.ARJ" "$backup/ONE.ARJ" && cmp -s "$arc/TWO.ARJ" "$backup/TWO.ARJ" || fail "copies missing"
[ ! -e "$backup/SIX.ARJ" ] || fail "an unmarked archive was copied"
[ "$(stat -c %Y "$arc/ONE.ARJ")" = "$(stat -c %Y "$backup/ONE.ARJ")" ] || fail "the copy lost its time stamp"

menu 9 7                              # the target is offered again; V moves
th_wait ' Archiv(e) kopieren ' || fail "9/7 did not list the archives again"
mark S
th_keys Enter
th_wait ' Zielverzeichnis : ' || fail "no target prompt"
th_wait 'C:\BACKUP' || fail "the last target is not offered again"
th_keys Enter
th_wait 'kopieren oder verschieben? [K/V]' || fail "no copy-or-move question"
th_keys V
wait_gone 'Dateien werden kopiert/verschoben'

[ -f "$backup/SIX.ARJ" ] && [ ! -e "$arc/SIX.ARJ" ] || fail "SIX.ARJ not moved"

menu 9 8
th_wait ' Archiv(e) löschen ' || fail "9/8 did not list the archives"
mark O
th_keys Enter
th_wait 'Wirklich löschen ?' || fail "9/8 did not ask"
th_keys N
wait_gone 'Wirklich löschen ?'

[ -f "$arc/ONE.ARJ" ] || fail "N deleted an archive"
menu 9 8
th_wait ' Archiv(e) löschen ' || fail "9/8 did not list the archives"
mark O
th_keys Enter
th_wait 'Wirklich löschen ?' || fail "9/8 did not ask"
th_keys J
wait_gone 'Wirklich löschen ?'

[ ! -e "$arc/ONE.ARJ" ] && [ -f "$arc/TWO.ARJ" ] && [ -f "$arc/NOTE.TXT" ] || fail "9/8 deleted the wrong files"

menu 9 6                              # C:\BACKUP is the second directory of C:\
th_wait 'C:\WORK\*.*' || fail "9/6: no directory window"
th_keys Enter
th_wait 'C:\*.*' || fail "not in C:\\"
th_keys Right F10
th_wait ' Datei(en) löschen ' || fail "9/6 did not list the files"
mark T
th_keys Enter
th_wait 'Wirklich löschen ?' || fail "9/6 did not ask"
th_keys J
wait_gone 'Wirklich löschen ?'

[ ! -e "$backup/TWO.ARJ" ] && [ -f "$backup/ONE.ARJ" ] && [ -f "$backup/SIX.ARJ" ] || fail "9/6 deleted the wrong files"
[[ "$(th_row 17)" == *" C:\\WORK "* ]] || fail "current directory changed: $(th_row 17)"

# A move that cannot take place says why: a link stands at the target. Nothing moves.
ln -s "$arc/NOTE.TXT" "$backup/TWO.ARJ"
menu 9 7
th_wait ' Archiv(e) kopieren ' || fail "9/7 did not list the archives"
mark T
th_keys Enter
th_wait ' Zielverzeichnis : ' || fail "no target prompt"
th_keys Enter
th_wait 'kopieren oder verschieben? [K/V]' || fail "no copy-or-move question"
th_keys V
th_wait 'DOS-Fehler Nr. 5' || fail "a move onto a link said nothing"
th_keys Space
menu_back
[ -f "$arc/TWO.ARJ" ] && [ -L "$backup/TWO.ARJ" ] && [ "$(cat "$arc/NOTE.TXT")" = note ] ||
  fail "the failed move changed files"
quit_shell
