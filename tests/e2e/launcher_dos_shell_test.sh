#!/usr/bin/env bash
# The DOS shell, from menu entry 9/2 and from Shift-F10: the banner on the terminal, a working
# command processor in the current directory (the user's own ENV file still read), and the status
# screen back after exit, also typed as the banner asks, EXIT, with no file of ours left behind.
. "$(dirname "$0")/lib.sh"

press() { tmux send-keys -t "$th_session" "$@"; }
banner='│ *** Zur Rückkehr geben Sie EXIT ein. *** │'

mkdir -p "$e2e_home/work"
echo 'USER_RC=gelesen' >"$e2e_home/user.rc"
e2e_start "$e2e_home/work" "ENV='$e2e_home/user.rc' $TROVAM_PKG_DIR/trovam"
th_wait 'Aktuelles Archiv' 10 || fail "menu not open at 2/1"

for way in menu shift-f10; do
  if [ "$way" = menu ]; then exit_word=exit; else exit_word=EXIT; fi
  if [ "$way" = menu ]; then
    press Escape; th_wait '└─────────────────────────────────────────────────────────────────────────────┘' ||
      fail "box not closed"
    press b; th_wait 'Kommandoprozessor' || fail "no Befehle box"
    press k   # hot letter of 9/2
  else
    press S-F10
  fi
  th_wait "$banner" || fail "$way: no banner"
  expect_row 3 "    $banner"
  expect_row 2 "    ┌──────────────────────────────────────────┐"
  th_text "echo im-dos-\$((6 * 7)) && pwd"; th_keys Enter
  th_wait "im-dos-42" || fail "$way: the command processor does not run commands"
  # DOS output colours: light magenta on black.
  [ "$(colours_at im-dos-42)" = "95 40" ] || fail "$way: the command's output in colours $(colours_at im-dos-42)"
  th_screen | sed "s/ *$//" | grep -qx "$e2e_home/work" || fail "$way: not in the current directory"
  th_text 'echo "rc=$USER_RC"'; th_keys Enter
  th_wait "rc=gelesen" || fail "$way: the user's ENV file was not read"
  th_text "$exit_word"; th_keys Enter
  th_wait ' Akt. Verzeichnis: ' || fail "$way: no status screen after exit"
  th_wait '►Kommandoprozessor' || fail "$way: menu not back at 9/2"
  th_screen | grep -qF "$banner" && fail "$way: the banner stays"
  [ -z "$(ls -A "$TEMP")" ] || fail "$way: left in the temporary directory: $(ls -A "$TEMP")"
  expect_row 24 " (ALT-)F1: Hilfe │ F2: stark ◄-► ger.│ (Sft-)F3: Sfx-Ein.│ F4: Rout. │ F5: Alle"
done

# Still at home in the menu: a hot key works, F10 ends.
press F2; th_wait ' s.stark ' || fail "no reaction to keys after the DOS shell"
press F10
rc=$(th_rc 10)
[ "$rc" = 0 ] || fail "exit code $rc"
