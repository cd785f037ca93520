#!/usr/bin/env bash
# 6/4 lets ARJ ask for the comments in the terminal; 6/5 has the editor write a text file and sets
# it as the archive comment, and "NUL" removes it; 6/6 writes the comment into "!" of the current
# directory, and for an archive without comment removes "!" again. A comment file named with a
# blank is one file for the editor and for ARJ.
. "$(dirname "$0")/archive_lib.sh"

# The editor of the test writes a fixed text into the file it is given.
cat >"$e2e_home/ed.sh" <<'EOF'
#!/bin/sh
printf 'Kommentar aus der Datei\n' >"$1"
EOF
chmod +x "$e2e_home/ed.sh"
shell_env="EDITOR='$e2e_home/ed.sh'"
write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'EDITOR=P:\KLEDIT.COM' 'STFILES=Readme.txt' 'STQUELL=C:\SRC'
(cd "$src" && arj a "$arc/TEST.ARJ" Readme.txt NOTES >/dev/null)
comment() { arj v "$arc/TEST.ARJ" | sed -n '/^Archive created/{n;p;q}'; }  # the archive comment's first line

# ARJ reads each comment line at its own prompt: a key typed before the prompt may be lost.
last_line() { th_screen | sed 's/ *$//' | grep -v '^$' | tail -1; }
wait_prompt() {
  local i
  for ((i = 0; i < 200; i++)); do [ "$(last_line)" = "$1" ] && return 0; sleep 0.05; done
  fail "ARJ did not prompt with $1"
}
comment_lines() {  # the prompt's heading, then one line of text and the empty line that ends it
  th_wait "comment lines for $1" 10 || fail "ARJ did not ask for the comment of $1"
  wait_prompt '01>'
  th_text "$2"
  th_keys Enter
  wait_prompt '02>'
  th_keys Enter
}

start_shell
menu 6 4
comment_lines "$arc/TEST.ARJ" 'Im Terminal getippt'
comment_lines Readme.txt 'Zur Datei'
menu_back 10 "6/4 did not return"
[ "$(comment)" = "Im Terminal getippt" ] || fail "6/4 comment: $(comment)"
grep -q '^Zur Datei' <<<"$(arj v "$arc/TEST.ARJ")" || fail "6/4 file comment missing"

# 6/5 with the comment file $1, through the editor, taken in.
comment_from_file() {
  menu 6 5
  th_wait 'Geben Sie bitte den Namen einer ASCII-Datei ein' || fail "6/5 did not ask for the file"
  th_wait "(Dateiname 'NUL' löscht den Kommentar)" || fail "6/5 misses the NUL hint"
  th_text "$1"
  th_keys Enter
  th_wait 'Geben Sie nun bitte den gewünschten Text ein' || fail "no notice before the editor"
  th_keys Space
  th_wait 'Datei einbinden ?' 10 || fail "no question after the editor"
  th_keys j
  menu_back 10 "6/5 did not return"
}

comment_from_file 'komm.txt'
[ "$(cat "$e2e_home/work/KOMM.TXT")" = "Kommentar aus der Datei" ] || fail "the editor wrote no file"
[ "$(comment)" = "Kommentar aus der Datei" ] || fail "6/5 comment: $(comment)"

comment_from_file 'mein komm.txt'
[ "$(cat "$e2e_home/work/MEIN KOMM.TXT" 2>/dev/null)" = "Kommentar aus der Datei" ] ||
  fail "the editor did not write MEIN KOMM.TXT: $(ls "$e2e_home/work")"
[ "$(comment)" = "Kommentar aus der Datei" ] || fail "6/5 comment from MEIN KOMM.TXT: $(comment)"

menu 6 6
th_wait 'Kommentardatei "!" erzeugt!' 10 || fail "6/6 made no comment file"
th_keys Space
menu_back
grep -q 'Kommentar aus der Datei' "$e2e_home/work/!" || fail "\"!\" holds: $(cat "$e2e_home/work/!")"

menu 6 5
th_wait 'Geben Sie bitte den Namen einer ASCII-Datei ein' || fail "6/5 did not ask again"
th_text 'NUL'
th_keys Enter
menu_back 10 "6/5 with NUL did not return"
[ "$(comment)" != "Kommentar aus der Datei" ] || fail "NUL kept the comment"

menu 6 6
th_wait 'Vorhandene Datei "!" überschreiben [J/N] ?' || fail "no question for the existing \"!\""
th_keys j
th_wait 'Kein Archivkommentar vorhanden!' 10 || fail "6/6 did not see that the comment is gone"
th_keys Space
menu_back
[ ! -e "$e2e_home/work/!" ] || fail "\"!\" was not removed"
quit_shell
