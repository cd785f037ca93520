#!/usr/bin/env bash
# The user tool menu in a real terminal: TOOLMEN.TOO read into menu 8, edited with F2 back and F10
# in the middle and saved as the writer writes it; "%D" listing the files of the file
# pattern, "%A" printing an archive named $(id).ARJ literally, "?" cancelled.
. "$(dirname "$0")/archive_lib.sh"

work="$e2e_home/work"
archive="$arc/\$(id).ARJ"
write_cnf 'ARCHIVE=C:\ARC' 'STARC=$(ID)' 'LISTER=P:\LIST.COM' 'STFILES=*.TXT'
echo x >"$archive"
echo a >"$work/a.txt"
echo b >"$work/B.TXT"
echo c >"$work/c.doc"

{
  printf '; Werkzeuge\r\nEditor,KLEDIT.COM,?,1,0\r\n; zwischen den Eintr\x84gen\r\n'
  printf 'Liste,ls,-l %%d,1,0\r\nArchiv,echo,%%a,1,0\r\nEin Titel mit 25 Zeichen!,cal,,1,0\r\n'
  for n in 5 6 7 8 9 10; do printf 'T%s,cal,,0,0\r\n' "$n"; done
  printf 'Elf,ELF.EXE,,1,1\r\n'
} >"$work/TOOLMEN.TOO"

# The writer's output for the entries as edited below.
expected_file() {
  printf '; Benutzerdefinierte Werkzeuge f\x81r das Men\x81 TOOLS von TROVAM.EXE\r\n'
  printf ';  \xda%s\xbf\r\n' "$(printf '\xc4%.0s' {1..27})"
  printf ';  \xb3 Toolmen\x81-Definitionsdatei \xb3\r\n'
  printf ';  \xc0%s\xd9\r\n' "$(printf '\xc4%.0s' {1..27})"
  printf ';  Aufbau: Titel,Befehl,Parameter,nach Beendigung warten,Speicher auslagern\r\n;\r\n'
  printf 'Neu,KLEDIT.COM,?,0,1\r\nListe,ls,-l %%d,1,0\r\nArchiv,echo,%%a,1,0\r\nEin Titel mit 25 Zei,cal,,1,0\r\n'
  for n in 5 6 7 8 9 10; do printf 'T%s,cal,,0,0\r\n' "$n"; done
}

start_shell
th_keys Right Right Right Right Right Right  # the tools menu
th_wait ' Ein Titel mit 25 Zei ' || fail "tool titles not in menu 8"
grep -q 'Elf' <<<"$(th_screen)" && fail "the eleventh entry is in the menu"
grep -q ' Editor ' <<<"$(th_screen)" || fail "no Editor in menu 8"
menu_main=8 menu_sub=1

# 8/1: entry 1 edited, F2 back twice (one of them from entry 2 to entry 1), F10 in entry 2.
th_keys Home Enter
th_wait 'Erforderlich für jeden Punkt sind jeweils 5 Angaben:' || fail "no tool editor"
wait_cell 16 4 " Menütitel Nr. 1  » Editor"
th_text 'Neu'; th_keys Enter
wait_cell 18 30 "KLEDIT.COM"
th_keys F2                                    # back to the title
th_keys Enter Enter Enter                     # title, command, parameters
th_keys n j                                   # wait off, swap on: entry 2
wait_cell 16 19 "2 "
th_keys F2                                    # back to entry 1
wait_cell 16 19 "1 "
th_keys Enter Enter Enter Enter Enter         # through entry 1 again
wait_cell 16 19 "2 "
th_keys F10
th_wait 'Einstellungen sichern [J/N] ?' || fail "no save question"
th_keys j
th_wait 'Vorhandene Datei TOOLMEN.TOO überschreiben [J/N] ?' || fail "no overwrite question"
th_keys j
menu_back
cmp <(expected_file) "$work/TOOLMEN.TOO" || fail "TOOLMEN.TOO is not the writer's output: $(od -c "$work/TOOLMEN.TOO" | head -20)"
th_wait ' Neu ' || fail "the menu does not show the new title"

# 8/3: "ls -l %d" with *.TXT lists a.txt and B.TXT, then the pause.
menu 8 3
wait_pause_after 'B.TXT' || fail "no pause after the listing"
grep -q 'a.txt' <<<"$(th_screen)" || fail "a.txt not listed"
grep -q 'c.doc' <<<"$(th_screen)" && fail "c.doc listed"
th_keys Space
menu_back

# 8/4: "echo %a" prints the archive's path literally and runs no id.
menu 8 4
wait_pause_after "$arc/\$(id)" || fail "the archive path is not printed literally"
grep -q 'uid=' <<<"$(th_screen)" && fail "id ran"
th_keys Space
menu_back

# 8/2: cancelling "?" runs nothing.
menu 8 2
th_wait ' Parameter => ' || fail "no parameter question"
th_keys Escape
menu_back
grep -q 'Bitte beliebige Taste' <<<"$(th_screen)" && fail "something ran after the cancelled question"

quit_shell
