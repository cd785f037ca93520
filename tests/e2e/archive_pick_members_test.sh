#!/usr/bin/env bash
# 4/4 on members the pick list once mixed up: a.txt and Sub/a.txt, and LongNameFile beside
# LongNameFile.extra. Each line can be told apart, and ARJ deletes exactly the marked member.
. "$(dirname "$0")/archive_lib.sh"

pick="$e2e_home/PICK"
mkdir -p "$pick/Sub"
for name in a.txt Sub/a.txt LongNameFile LongNameFile.extra; do echo "$name" >"$pick/$name"; done
(cd "$pick" && arj a "$arc/TEST.ARJ" a.txt Sub/a.txt LongNameFile LongNameFile.extra >/dev/null)
members() { arj v "$arc/TEST.ARJ" | sed -n 's/^[0-9][0-9][0-9]) //p' | LC_ALL=C sort | tr '\n' ' '; }

# Deletes the member on line $1 of the pick list, whose name column shows $2 (stored name $3).
delete_line() {
  local i
  menu 4 4
  th_wait ' Dateien löschen ' || fail "4/4 did not show the pick list"
  for ((i = 1; i < $1; i++)); do th_keys Down; done
  th_wait "►  $2 " || fail "line $1 does not show $2"
  th_keys Space Enter
  after_run "Deleting $3" "no pause after deleting $3"
}

start_shell
menu 4 4
th_wait ' Dateien löschen ' || fail "4/4 did not show the pick list"
for shown in '►  a.txt ' '   Sub\a.txt ' '   LongNameFile ' '   ◄eFile.extra '; do
  th_wait "$shown" || fail "no line showing [$shown]"
done
th_keys Escape
menu_back

delete_line 2 'Sub\a.txt' Sub/a.txt
[ "$(members)" = "LongNameFile LongNameFile.extra a.txt " ] || fail "after deleting Sub/a.txt: $(members)"
delete_line 2 'LongNameFile' 'LongNameFile '  # not LongNameFile.extra, which starts alike
[ "$(members)" = "LongNameFile.extra a.txt " ] || fail "after deleting LongNameFile: $(members)"
expect_no_temp_files
quit_shell
