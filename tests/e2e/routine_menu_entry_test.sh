#!/usr/bin/env bash
# Entry 6/10 opens the routine menu over the status screen and leaves nothing of its page behind:
# after Esc the status screen and the menu bar stand as before, the clock back in row 1.
. "$(dirname "$0")/archive_lib.sh"

printf '%s\r\n' 'F2=<TEXTE> C:\SRC\*.TXT' >"$cfg_dir/TROVAM.ROU"
shell_env="AROU='$cfg_dir/TROVAM.ROU'"
start_shell
before=$(th_screen | sed -n 2,3p)
menu 6 10
th_wait '■■■ Routine-Menü ■■■' || fail "6/10 did not open the routine menu"
wait_cell 7 20 "F2 = TEXTE"
th_keys Escape
menu_back
[ "$(th_screen | sed -n 2,3p | sed 's/└.*┘/└┘/')" = "$(sed 's/└.*┘/└┘/' <<<"$before")" ] ||
  fail "the routine menu left parts of its page in rows 2 and 3"
[[ "$(cell 1 71 10)" =~ ^\ [\ 0-9][0-9]:[0-5][0-9]:[0-5][0-9]\ $ ]] || fail "clock not back in row 1: [$(cell 1 71 10)]"
quit_shell
