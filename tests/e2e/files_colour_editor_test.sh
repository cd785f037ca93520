#!/usr/bin/env bash
# Menu entry 2/9: attribute 8Fh chosen for the first entry gives foreground 143 (blinking white)
# and background 0; F10 ends the editor, which still asks to save; the written TROVAM.COL holds
# 143 and 0 at offsets 0 and 1 and the other entries unchanged, and the menu shows the new colour.
. "$(dirname "$0")/files_lib.sh"

write_cnf "ARCHIVE=C:\WORK"
col="$cfg_dir/TROVAM.COL"
before=$(od -An -tu1 -v "$col" | tr -s ' \n' ' ')

start_shell
th_keys Down Down Down Down Down Down Down Down Enter
th_wait 'Auswahl mit Cursor+Enter, Abbruch mit ESC,F10.' || fail "colour picker not open"
th_wait ' Hauptmenü: ' || fail "label of the first entry"
th_wait ' Attribut: 07 ' || fail "the cursor does not start on attribute 07"
th_keys Down Down Down Down Down Down Down Down End
th_wait ' Attribut: 8F ' || fail "the cursor is not on 8F"
th_keys Enter
th_wait ' Hauptmenürahmen: ' || fail "the second entry did not follow"
th_wait ' Attribut: 07 ' || fail "the cursor does not start on 07 again"
th_keys F10
th_wait 'Einstellungen sichern [J/N] ?' || fail "F10 did not lead to the question"
th_keys j
th_wait 'Geben Sie einen gültigen Dateinamen ein :' || fail "no file-name prompt"
[[ "$(th_row 15)" == *"ein :  TROVAM··.COL"* ]] || fail "file-name field: $(th_row 15)"
th_keys Enter

for ((i = 0; i < 100; i++)); do
  after=$(od -An -tu1 -v "$col" | tr -s ' \n' ' ')
  [ "$after" != "$before" ] && break
  sleep 0.05
done
[ "$(stat -c %s "$col")" = 38 ] || fail "TROVAM.COL is not 38 bytes"
read -r -a old <<<"$before"
read -r -a new <<<"$after"
[ "${new[0]} ${new[1]}" = "143 0" ] || fail "offsets 0 and 1: ${new[0]} ${new[1]}"
[ "${new[*]:2}" = "${old[*]:2}" ] || fail "other entries changed: ${new[*]}"

# The menu bar is drawn in the new colours: blinking bright white on black.
th_wait 'Farben ändern' || fail "menu not open again"
bar=$(th_colours | sed -n 2p)
[[ "$bar" == *$'\e[5m\e[97m\e[40macken'* ]] || fail "menu bar not blinking white on black: $(printf %q "$bar")"

quit_shell
