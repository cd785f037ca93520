#!/usr/bin/env bash
# 9/5 starts the editor on the typed file: a name with a blank is one file for it, an empty name
# starts it without a file, and Esc at the name runs nothing.
. "$(dirname "$0")/archive_lib.sh"

# The editor of the test notes each argument it gets on a line of its own.
cat >"$e2e_home/ed.sh" <<'SH'
#!/bin/sh
for a in "$@"; do printf '[%s]\n' "$a"; done >>"$HOME/editor.log"
echo run >>"$HOME/editor.log"
SH
chmod +x "$e2e_home/ed.sh"
shell_env="EDITOR='$e2e_home/ed.sh'"
write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'EDITOR=P:\KLEDIT.COM'
log="$e2e_home/editor.log"
ask_name() {
  menu 9 5
  th_wait ' Geben Sie bitte den Namen der zu editierenden Datei ein : ' || fail "9/5 did not ask for the file"
}

start_shell
ask_name
th_text 'mein text.txt'
th_keys Enter
wait_until test -s "$log" || fail "the editor did not run"
menu_back
[ "$(cat "$log")" = "$(printf '[MEIN TEXT.TXT]\nrun')" ] || fail "the editor got: $(cat "$log")"

rm -f "$log"
ask_name
th_keys Escape
menu_back
[ ! -e "$log" ] || fail "Esc ran the editor: $(cat "$log")"

ask_name
th_keys M-d Enter
wait_until test -s "$log" || fail "the editor did not run without a name"
menu_back
[ "$(cat "$log")" = "run" ] || fail "without a name the editor got: $(cat "$log")"
quit_shell
