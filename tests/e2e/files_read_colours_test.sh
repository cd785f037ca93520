#!/usr/bin/env bash
# Menu entry 2/10, "F": the file window on the program directory's *.COL files; choosing
# TROVAM1.COL puts its colours on the screen at once (background pattern and menu).
. "$(dirname "$0")/files_lib.sh"

write_cnf "ARCHIVE=C:\WORK"
# Row 22 of the status screen: heading, value and background pattern. By default blue on green,
# yellow on blue and black on magenta; in TROVAM1.COL black on cyan, white on blue, dark grey on blue.
default_switches=$'\e[34m\e[42m Akt. Switches: \e[93m\e[44m'
default_bg=$'\e[30m\e[45m▓'
alternative_switches=$'\e[30m\e[46m Akt. Switches: \e[97m\e[44m'
alternative_bg=$'\e[90m▓'  # the background stays blue
row22() { th_colours | sed -n 22p; }

start_shell
[[ "$(row22)" == *"$default_switches"*"$default_bg"* ]] || fail "default colours not shown: $(row22 | cat -v)"
th_keys Down Down Down Down Down Down Down Down Down Enter
th_wait 'Welche Konfigurationsdatei lesen ?' || fail "no question which file"
th_wait 'Haupt-, Routine- oder Farbkonfiguration? [H/R/F]' || fail "second line of the question"
th_keys f
th_wait 'TROVAM1.COL' || fail "the *.COL files of the program directory are not listed"
[[ "$(th_screen)" == *'\PKG\*.COL'* ]] || fail "the window is not on the program directory"
th_keys Down Down                # "..", TROVAM.COL, TROVAM1.COL
wait_row 13 '*TROVAM1.COL*' || fail "TROVAM1.COL not on row 13"
th_keys Enter
th_wait 'Konfiguration laden' || fail "menu not open again"
for ((i = 0; i < 100; i++)); do [[ "$(row22)" == *"$alternative_switches"* ]] && break; sleep 0.05; done
[[ "$(row22)" == *"$alternative_switches"*"$alternative_bg"* ]] || fail "colours of TROVAM1.COL not shown: $(row22 | cat -v)"
# The menu entries: white on blue, the hot letters yellow.
[[ "$(th_colours | sed -n 2p)" == *$'\e[93mP\e[97macken'* ]] || fail "menu colours of TROVAM1.COL not shown: $(th_colours | sed -n 2p | cat -v)"

quit_shell
