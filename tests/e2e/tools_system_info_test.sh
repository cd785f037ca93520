#!/usr/bin/env bash
# 6/13 runs SYSBLICK.EXE on a screen of its own: nothing of the status screen shows through its
# lines, and after its key the status screen comes back.
. "$(dirname "$0")/archive_lib.sh"

start_shell
menu 6 13
th_wait 'Systeminformation' || fail "6/13 did not start SYSBLICK"
th_wait 'Bitte Taste drücken...' || fail "SYSBLICK did not wait for a key"
for text in 'Akt. Verzeichnis' 'Befehle' '▓'; do
  grep -qF -- "$text" <<<"$(th_screen)" && fail "the status screen shows through SYSBLICK's screen ($text)"
done
th_keys Space
menu_back
quit_shell
