#!/usr/bin/env bash
# The shell's temporary files go on every way out, also when a signal ends it, and only the files
# this shell and its own ARJ runs made: TROVAM.SEL, and the ARJTEMP.$nn of an ARJ that the signal
# ended. Another shell's files in the shared temporary directory stay.
. "$(dirname "$0")/archive_lib.sh"

restart_shell() { tmux kill-session -t "$th_session" 2>/dev/null || true; start_shell; }
shell_pid() { pgrep -P "$(tmux display-message -p -t "$th_session" '#{pane_pid}')" -x trovam; }
select_three_files() {  # 2/2 as a user does it: C:\SRC, three files
  menu 2 2
  th_wait 'C:\WORK\*.*' || fail "2/2 did not open the directory window"
  th_keys Enter
  th_wait 'C:\*.*' || fail "not in C:\\"
  th_keys Right Right F10
  th_wait ' Datei(en) selektieren ' || fail "no pick list of the files"
  th_keys Space Down Space Enter
  menu_back
  [ -s "$tmp_dir/TROVAM.SEL" ] || fail "no selection file"
}

# The shell's own selection file goes when SIGTERM ends the shell at its menu.
restart_shell
select_three_files
kill -TERM "$(shell_pid)"
rc=$(th_rc 10)
[ "$rc" = 143 ] || fail "SIGTERM: exit code $rc"
[ ! -e "$tmp_dir/TROVAM.SEL" ] || fail "SIGTERM: the selection file outlived the shell"

# One that another shell made after this one started stays, on both ways out.
for way in quit signal; do
  restart_shell
  echo "ANDERE" >"$tmp_dir/TROVAM.SEL"
  if [ "$way" = quit ]; then quit_shell; else kill -TERM "$(shell_pid)"; th_rc 10 >/dev/null; fi
  [ "$(cat "$tmp_dir/TROVAM.SEL" 2>/dev/null)" = ANDERE ] || fail "$way: another shell's selection file is gone"
done
rm -f "$tmp_dir/TROVAM.SEL"

# ARJ waits for an archive comment with its temporary archive made; SIGHUP ends the shell and
# ARJ. ARJTEMP.$07 was there before (another shell's leftover), ARJTEMP.$08 belongs to an ARJ of
# another shell that still runs: both stay, ARJ's own goes.
arj a "$arc/TEST.ARJ" "$src/Readme.txt" >/dev/null
echo alt >"$tmp_dir/ARJTEMP.\$07"
restart_shell
menu 3 5
th_wait 'Geben Sie bitte die Parameter ein' || fail "3/5 did not ask"
th_text 'a C:\ARC\TEST.ARJ C:\SRC\NOTES -z'
th_keys Enter
th_wait 'Enter up to 25 comment lines' 10 || fail "ARJ does not ask for the comment"
[ -e "$tmp_dir/ARJTEMP.\$00" ] || fail "ARJ made no temporary archive: $(ls "$tmp_dir")"
sleep 60 3>"$tmp_dir/ARJTEMP.\$08" &
holder=$!
trap 'set +e; kill $holder 2>/dev/null; th_stop; rm -rf "$e2e_home"' EXIT
wait_until test -e "$tmp_dir/ARJTEMP.\$08" || fail "no file of the other ARJ"
kill -HUP "$(shell_pid)"
rc=$(th_rc 15)
[ "$rc" = 129 ] || fail "SIGHUP: exit code $rc"
left=$(cd "$tmp_dir" && ls ARJTEMP.* | tr '\n' ' ')
[ "$left" = 'ARJTEMP.$07 ARJTEMP.$08 ' ] || fail "temporary archives after SIGHUP: $left"
kill "$holder"
