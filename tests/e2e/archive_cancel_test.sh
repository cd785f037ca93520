#!/usr/bin/env bash
# Esc in any list, question or prompt of the archive functions runs nothing: the archive and the
# source tree stay as they were and no temporary file (TROVAM.$$$, TROVAM.TMP, ZKCFI.$$$) is left.
. "$(dirname "$0")/archive_lib.sh"

write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'STFILES=*.*' 'STQUELL=C:\SRC'
# The listing goes through ARJ (the main header's size and date fields differ) with a garbled entry.
(cd "$src" && arj a "$arc/TEST.ARJ" NOTES Readme.txt >/dev/null && arj a -gsecret "$arc/TEST.ARJ" lower.c >/dev/null)
rm "$src/NOTES"
state() { md5sum "$arc/TEST.ARJ"; (cd "$e2e_home" && find SRC TMP ARC work | LC_ALL=C sort); }
before=$(state)
unchanged() {
  [ "$(state)" = "$before" ] || fail "$1 changed something: $(diff <(echo "$before") <(state))"
  expect_no_temp_files
}

start_shell
pw='Geben Sie bitte das Paßwort ein'
# menu entry | what it shows first | keys there, then what it shows | where Esc is pressed
cases=(
  "4 2|$pw|||"
  "4 2|$pw|x Enter|─ Dateien extrahieren ─"
  "4 4|─ Dateien löschen ─||"
  "6 9|─ Dateien umbenennen ─||"
  "4 6|$pw|x Enter|─ Datei(en) ansehen ─"
  "3 5|Geben Sie bitte die Parameter ein||"
  "3 3|C:\\WORK\\*.*||"
  "4 1|$pw||"
)
for case in "${cases[@]}"; do
  IFS='|' read -r entry text keys then <<<"$case"
  menu $entry
  th_wait "$text" 10 || fail "menu $entry did not show: $text"
  if [ -n "$keys" ]; then
    th_keys $keys
    text=$then
    th_wait "$text" 10 || fail "menu $entry did not show: $text"
  fi
  th_keys Escape
  wait_gone "$text"
  menu_back
  unchanged "Esc in $entry at $text"
done
th_keys S-F6                          # password mode: 3/1 asks first
th_wait ' ein ' || fail "Shift-F6"
menu 3 1
th_wait "$pw" || fail "3/1 did not ask for the password"
th_keys Escape
wait_gone "$pw"
unchanged "Esc in 3/1 at the password"
th_keys S-F6

# The questions of 3/3 in mode "m": Esc there archives nothing and deletes nothing.
th_keys F6 F6 F6
th_wait ' Move ' || fail "F6 did not reach Move"
for answer in Escape "J Escape"; do
  menu 3 3
  th_wait 'C:\WORK\*.*' || fail "3/3: no directory window"
  th_keys Enter
  th_wait 'C:\*.*' || fail "not in C:\\"
  th_keys Right Right F10             # SRC
  th_wait 'Gepacktes Verzeichnis anschließend löschen' || fail "3/3: no question"
  th_keys $answer
  wait_gone 'Gepacktes Verzeichnis'
  wait_gone 'Sind Sie absolut sicher'
  menu_back
  unchanged "3/3 with $answer"
done

# The file operations: Esc in the list, at the target prompt and at the copy-or-move question.
menu 9 7
th_wait ' Archiv(e) kopieren ' || fail "9/7 did not list"
th_keys Escape
wait_gone ' Archiv(e) kopieren '
menu 9 7
th_wait ' Archiv(e) kopieren ' || fail "9/7 did not list"
th_keys Space Enter
th_wait ' Zielverzeichnis : ' || fail "no target prompt"
th_text 'C:\COPY'
th_keys Enter
th_wait 'kopieren oder verschieben? [K/V]' || fail "no copy-or-move question"
th_keys Escape
wait_gone 'kopieren oder verschieben?'
[ -z "$(ls "$e2e_home/COPY")" ] || fail "Esc at the question copied"
rmdir "$e2e_home/COPY"
menu 9 8
th_wait ' Archiv(e) löschen ' || fail "9/8 did not list"
th_keys Space Enter
th_wait 'Wirklich löschen ?' || fail "9/8 did not ask"
th_keys Escape
wait_gone 'Wirklich löschen ?'
menu_back
unchanged "the file operations"
quit_shell
