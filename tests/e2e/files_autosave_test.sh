#!/usr/bin/env bash
# /S: a setting changed during the run (F7) is written to TROVAM.CNF at the end, also when the
# file says NEIN; the file read at the next start brings the setting back, and its JA keeps the
# automatic saving on.
. "$(dirname "$0")/files_lib.sh"

mkdir -p "$e2e_home/ARC"
write_cnf "AUTOMATISCHES SICHERN=NEIN" "ARCHIVE=C:\ARC" "STARC=NAMENLOS" "UNTERVERZEICHNISSE=AUS"
cnf="$cfg_dir/TROVAM.CNF"
line() { sed -n "${1}p" "$cnf" | tr -d '\r'; }

start_shell /S
th_keys F7
th_wait ' -r ' || fail "F7 did not switch -r on"
quit_shell
[ "$(wc -l <"$cnf")" = 41 ] || fail "TROVAM.CNF not written at the end"
[ "$(line 8)" = "AUTOMATISCHES SICHERN=JA" ] || fail "line 8: $(line 8)"
[ "$(line 35)" = "UNTERVERZEICHNISSE=EIN" ] || fail "line 35: $(line 35)"
[ "$(line 11)" = 'ARCHIVE=C:\ARC' ] || fail "line 11: $(line 11)"

# The next start reads it back; JA from the file saves at the end without /S.
start_shell
[[ "$(th_row 19)" == *" ein ▓▓▓▓▓ aus ▓▓▓ aus "* ]] || fail "subdirectories not on after reading the file: $(th_row 19)"
th_keys F7
wait_row 19 '* aus ▓▓▓▓▓ aus ▓▓▓ aus *' || fail "F7 did not switch -r off: $(th_row 19)"
quit_shell
[ "$(line 35)" = "UNTERVERZEICHNISSE=AUS" ] || fail "line 35 after the second run: $(line 35)"
[ "$(line 8)" = "AUTOMATISCHES SICHERN=JA" ] || fail "line 8 after the second run: $(line 8)"
