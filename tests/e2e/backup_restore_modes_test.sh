#!/usr/bin/env bash
# 4/10's four restore modes on a disk that holds only a plain archive OLD.ARJ (found by the
# empty name through ".ARJ"): "N" leaves a newer file alone, "Ü" overwrites it, "F" only
# freshens existing files, any other key restores only missing ones. The mode window paints its
# key letters light red. A restore that ARJ ends with an error (F with nothing to freshen) shows
# the failure box after the pause.
. "$(dirname "$0")/backup_lib.sh"

truncate -s 1474560 "$image"
mkdir -p "$e2e_home/OLD" "$e2e_home/T"
echo old >"$e2e_home/OLD/a.txt"
echo bee >"$e2e_home/OLD/b.txt"
touch -d '2000-01-01 12:00' "$e2e_home/OLD/a.txt" "$e2e_home/OLD/b.txt"
(cd "$e2e_home/OLD" && arj a "$disk/OLD.ARJ" a.txt b.txt -y >/dev/null)

# The target holds a.txt of the year $1 (the archive's is of 2000) and no b.txt.
reset_target() {
  rm -f "$e2e_home/T/"*
  echo new >"$e2e_home/T/a.txt"
  touch -d "$1-01-01 12:00" "$e2e_home/T/a.txt"
}
# Restores OLD.ARJ into C:\T with the mode key $1; `got` is a.txt, whether b.txt came and
# whether ARJ failed.
restore_with() {
  menu 4 10
  th_wait 'Quellaufwerk ? ([Enter] = A:)' || fail "no source question"
  th_keys a
  th_wait 'Bitte erste Backup-Diskette in Laufwerk A: legen' || fail "no first-disk request"
  th_keys Space
  th_wait ' Zielverzeichnis : ' || fail "no target field"
  th_text 'C:\T'
  th_keys Enter
  th_wait 'Name des Backups? ([Enter] = Suchen):' || fail "no name field"
  th_keys Enter
  th_wait 'Welchen Restore-Modus soll der Trovamat benutzen ?' || fail "no mode window (OLD.ARJ not found?)"
  if [ "$1" = x ]; then
    # The key letters and the letters of their words are light red.
    local row=$(th_colours | sed -n 14p)
    [[ "$row" == *$'\e[91m'Ü* ]] || fail "key letter Ü not light red: $row"
  fi
  th_text "$1"
  th_wait 'Taste drücken ....' 20 || fail "no pause after the restore"
  th_keys Space
  local failed=ok
  if th_wait 'ARJ hat den Fehlercode 1 zurückgegeben.' 1 2>/dev/null; then
    failed=failed
    th_keys Space
  fi
  menu_back
  got="$(cat "$e2e_home/T/a.txt") $([ -f "$e2e_home/T/b.txt" ] && echo b || echo -) $failed"
}

start_shell
for row in 'n 2030:new b ok' 'ü 2030:old b ok' 'f 1990:old - ok' 'x 2030:new b ok' 'f 2030:new - failed'; do
  read -r mode year <<<"${row%%:*}"
  reset_target "$year"
  restore_with "$mode"
  [ "$got" = "${row#*:}" ] || fail "mode $mode, a.txt of $year: [$got], expected [${row#*:}]"
done
echo "backup restore modes test passed"
