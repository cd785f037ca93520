#!/usr/bin/env bash
# Text search in archives in a real terminal: 5/4 on an archive named $(id).ARJ holding a CR LF and
# an LF text shows the hits in the lister one line of text a line, with and without context; the
# text is offered again, a missing archive is reported, no search file stays behind.
. "$(dirname "$0")/archive_lib.sh"

archive="$arc/\$(id).ARJ"
write_cnf 'ARCHIVE=C:\ARC' 'STARC=$(ID)' 'LISTER=P:\LIST.COM' 'STFILES=*.*'
printf 'first line\r\nthe needle is here\r\nlast line\r\n' >"$src/dos.txt"
printf 'alpha\nNEEDLE in unix\nomega\n' >"$src/unix.txt"
(cd "$src" && arj a "$archive" dos.txt unix.txt >/dev/null) || fail "no archive"

start_shell
# 5/4: the hits one line of text a line in the lister.
menu 5 4
th_wait ' Geben Sie bitte den Suchstring ein : ' || fail "no search field"
th_text 'needle'; th_keys Enter
th_wait 'Kontext anzeigen ?' || fail "no context question"
th_keys j
th_wait 'NEEDLE in unix' 20 || fail "the hits are not in the lister"
for line in 'needle is here' 'last line' 'omega' 'Found    1 occurrence(s) of NEEDLE'; do
  grep -qx -- "$line *" <<<"$(th_screen)" || fail "no line of its own: $line"
done
th_keys q
menu_back
[ ! -e "$tmp_dir/ARJSRCH.TMP" ] && [ ! -e "$tmp_dir/ARJSRCH.TM2" ] || fail "search files left behind"

# Again: the text is offered, "N" gives the hits without context.
menu 5 4
wait_cell 18 8 "needle"
th_keys Enter
th_wait 'Kontext anzeigen ?' || fail "no context question"
th_keys n
th_wait 'Found    1 occurrence(s) of NEEDLE' 20 || fail "no counts in the lister"
grep -q 'last line' <<<"$(th_screen)" && fail "context shown after N"
th_keys q
menu_back
[ ! -e "$tmp_dir/ARJSRCH.TMP" ] || fail "search file left behind"

# A missing archive (2/4 names one) is reported.
menu 2 4
th_wait ' Archivverzeichnis : ' || fail "no archive prompt"
th_keys Enter
th_wait ' Geben Sie einen neuen Archivnamen ein : ' || fail "no archive name field"
th_text 'FEHLT'; th_keys Enter
menu_back
menu 5 4
wait_cell 18 8 "needle"
th_keys Enter
th_wait 'Kontext anzeigen ?' || fail "no context question"
th_keys j
th_wait '  Archiv existiert nicht !  ' || fail "a missing archive is not reported"
th_keys Space
menu_back
quit_shell
