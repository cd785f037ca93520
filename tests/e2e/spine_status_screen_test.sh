#!/usr/bin/env bash
# The status screen as a user sees it in a real terminal: every label and value at its column, the
# background pattern, the key-help rows, and the menu bar over rows 1-3 with the running clock. and the
# function keys changing what the screen shows.
. "$(dirname "$0")/lib.sh"
clock() { cell 1 71 10; }

mkdir -p "$e2e_home/work"
e2e_start "$e2e_home/work" "$TROVAM_PKG_DIR/trovam"
th_wait ' Akt. Verzeichnis: ' 10 || fail "no status screen"
th_wait 'Aktuelles Archiv' || fail "menu not open at 2/1"

# The field block, rows 16 to 25, exactly as laid out (the menu box ends above it).
P() { printf '▓%.0s' $(seq "$1"); }
expect_row 16 "$(P 3) Akt. Verzeichnis: $(P 31) QuellPfad: $(P 1) Modus: Updt $(P 1)"
expect_row 17 "$(P 3) C:\\WORK $(P 41) keiner $(P 19)"
expect_row 18 "$(P 3) Datei: $(P 42) Subd.: $(P 2) CRC: $(P 2) PW: $(P 4)"
expect_row 19 "$(P 3) *.* $(P 45) aus $(P 5) aus $(P 3) aus $(P 4)"
expect_row 20 "$(P 3) Archiv: $(P 41) Komp.:  $(P 1) Sfx: $(P 2) Ext: $(P 3)"
expect_row 21 "$(P 3) NAMENLOS $(P 40) normal  $(P 1) aus $(P 3) ARJ $(P 4)"
expect_cell 22 4 " Akt. Switches: "
expect_cell 22 20 " -wC:\\TMP "
expect_row 23 "$(P 80)"
expect_row 24 " (ALT-)F1: Hilfe │ F2: stark ◄-► ger.│ (Sft-)F3: Sfx-Ein.│ F4: Rout. │ F5: Alle"
expect_row 25 " (Sft-)F6 Mod./PW │ F7: Sub.│ (Sft-)F8: CRC/Stat.│ (Sft-)F9: Spezif.│ F10: Ende"
# Outside the menu box the pattern fills rows 4 to 15.
for row in 4 9 15; do expect_cell "$row" 34 "$(P 47)"; done

# Colours: labels blue on green, values yellow on blue, the pattern black on magenta.
colours16=$(th_colours | sed -n 16p); colours21=$(th_colours | sed -n 21p)
[[ "$colours16" == *$'\e[34m\e[42m Akt. Verzeichnis: \e[30m\e[45m▓'* ]] || fail "label colours: $(printf '%q' "$colours16")"
[[ "$colours21" == *$'\e[93m\e[44m NAMENLOS \e[30m\e[45m▓'* ]] || fail "value colours: $(printf '%q' "$colours21")"

# The menu bar covers rows 1 to 3; the clock sits in its frame from column 71.
expect_cell 1 1 "┌"
expect_cell 2 1 "│   ≡   Setup   Packen   Auspacken   Liste   Extras   Disk   Tools   Befehle  │"
expect_cell 3 1 "└───┬"
[[ "$(clock)" =~ ^\ [\ 12][0-9]:[0-5][0-9]:[0-5][0-9]\ $ ]] || fail "clock at column 71: [$(clock)]"
expect_cell 1 70 "─"
first=$(clock)
for ((i = 0; i < 60; i++)); do [ "$(clock)" != "$first" ] && break; sleep 0.05; done
[ "$(clock)" != "$first" ] || fail "the clock does not run: still $first"

th_keys F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
