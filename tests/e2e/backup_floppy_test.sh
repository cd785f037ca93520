#!/usr/bin/env bash
# 3/7 onto floppy drive A with formatting, and 4/10 back from the disks. The test changes the
# "disk" (the drive directory's contents and its image) whenever the shell asks: every volume
# lands on a disk of its own, none is wiped, and not changing the disk deletes nothing. With
# VERSION 2.4 the first disk gets ARJ and INSTALL.BAT. The restore asks for each disk and gives
# every file back.
. "$(dirname "$0")/backup_lib.sh" 'VERSION=2.4'

disks="$e2e_home/disks"
mkdir -p "$disks"
truncate -s 737280 "$image"  # a 720K drive: its disks are formatted to 720K without a question

# Takes the disk out (kept as disks/N) and puts disk $2 in: an empty new one, or a kept one.
swap_disk() {
  local out=$1 in=$2
  mkdir -p "$disks/$out"
  find "$disk" -mindepth 1 -maxdepth 1 -exec mv -t "$disks/$out" {} +
  mv "$image" "$disks/$out.img"
  if [ -d "$disks/$in" ]; then
    find "$disks/$in" -mindepth 1 -maxdepth 1 -exec mv -t "$disk" {} +
    rmdir "$disks/$in"
    mv "$disks/$in.img" "$image"
  else
    truncate -s 737280 "$image"
  fi
}

# Waits until one of the texts is on the screen and prints it.
wait_any() {
  local i t
  for ((i = 0; i < 1200; i++)); do
    for t in "$@"; do th_screen | grep -qF -- "$t" && { echo "$t"; return 0; }; done
    sleep 0.05
  done
  fail "none of these on screen: $*"
}

start_shell
menu 3 7
th_wait 'Teilarchive bestimmter Größe erzeugen ?' || fail "no size question"
th_keys n
th_wait 'Ziellaufwerk ? ([Enter] = A:)' || fail "no target question"
th_keys Enter
th_wait 'Sollen die Disketten vorher gelöscht/formatiert werden? [J/N]' || fail "no format question"
th_keys j
th_wait 'Alle Dateien archivieren, oder nur geänderte ?' || fail "no archive-bit question (a 720K drive asks no density)"
th_keys a
th_wait 'Teilung von Dateien über Laufwerksgrenzen zulassen ?' || fail "no splitting question"
th_keys j
th_wait 'Platz auf Ziellaufwerk für (DE)ARJ.EXE und INSTALL.BAT reservieren ?' || fail "no reserve question"
th_keys j
th_wait ' Name für das Backup ? : ' || fail "no name field"
th_keys DC DC DC DC Enter   # empty: BACKUP_C
th_wait 'Indexdatei C:\PKG\BACKUP_C.INX wird erzeugt.' || fail "no index notice"

# The disks, as the shell asks for them; the first time the disk stays in.
in_drive=1
stayed=no
while true; do
  case $(wait_any 'Bitte Backup-Diskette Nr.' 'Taste drücken ....' 'Taste drücken...') in
    'Bitte Backup-Diskette Nr.')
      next=$((in_drive + 1))
      th_wait "Bitte Backup-Diskette Nr. $next in Laufwerk A: einlegen" || fail "asked for the wrong disk"
      if [ $stayed = no ]; then
        stayed=yes
        th_keys Space
        th_wait 'Diese Diskette enthält schon einen Teil dieses Backups !' || fail "an unchanged disk was taken"
        [ -f "$disk/BACKUP_C.000" ] || fail "the unchanged disk lost its volume"
      fi
      swap_disk "$in_drive" "$next"
      in_drive=$next
      th_keys Space
      ;;
    *) break ;;
  esac
done
th_screen | grep -qF 'Fehler beim Archiv-Handling' && fail "ARJ failed"
# After the disk changes ARJ's lines are on the terminal again: those of the volume before the
# last stand above the last one's.
th_screen | grep -qF "$(printf 'BACKUP_C.%03d' $((in_drive - 2)))" || fail "ARJ's output before the last disk change is gone"
th_keys Space
th_wait 'Bitte legen Sie nun noch einmal die erste Backup-Diskette' 10 || fail "no request for the first disk"
th_keys Space
th_wait 'Falsche Diskette im Laufwerk !' || fail "the last disk was taken for the first"
last=$in_drive
swap_disk "$last" 1
th_keys Space
menu_back 20
[ "$last" -ge 4 ] || fail "only $last disks"
for n in $(seq 2 "$last"); do
  volumes=$(ls "$disks/$n")
  [ "$volumes" = "$(printf 'BACKUP_C.%03d' $((n - 1)))" ] || fail "disk $n holds: $volumes"
done
[ "$(ls "$disk" | LC_ALL=C sort | tr '\n' ' ')" = "ARJ.EXE BACKUP_C.000 INSTALL.BAT " ] || fail "first disk: $(ls "$disk")"
cmp -s "$disk/ARJ.EXE" /usr/bin/arj || fail "ARJ.EXE is no copy of ARJ"
cmp -s "$disk/INSTALL.BAT" "$pkg/INSTALL.ASC" || fail "INSTALL.BAT is no copy of INSTALL.ASC"
[ "$(stat -c %s "$disk/BACKUP_C.000")" -le $((730112 - $(stat -c %s /usr/bin/arj))) ] || fail "no room reserved"
expect_no_temp_files

# 4/10 from the disks, disk 1 first.
menu 4 10
th_wait 'Quellaufwerk ? ([Enter] = A:)' || fail "no source question"
th_keys Enter
th_wait 'Bitte erste Backup-Diskette in Laufwerk A: legen und Taste drücken.' || fail "no first disk request"
th_keys Space
th_wait ' Zielverzeichnis : ' || fail "no target field"
th_text 'C:\RESTORE\FROM\DISKS'
th_keys Enter
th_wait 'Name des Backups? ([Enter] = Suchen):' || fail "no name field"
th_keys Enter
th_wait 'Welchen Restore-Modus soll der Trovamat benutzen ?' || fail "no mode window"
th_keys n
in_drive=1
while true; do
  case $(wait_any 'Bitte nächste Backup-Diskette in Laufwerk A:' 'Taste drücken ....') in
    'Taste drücken ....') break ;;
    *)
      next=$((in_drive + 1))
      swap_disk "$in_drive" "$next"
      in_drive=$next
      th_keys Space ;;
  esac
done
th_screen | grep -qF 'Fehler beim Archiv-Handling' && fail "ARJ failed"
[ "$in_drive" = "$last" ] || fail "restore asked for $in_drive disks, the backup has $last"
th_keys Space
menu_back
[ "$(tree_state "$e2e_home/RESTORE/FROM/DISKS")" = "$(tree_state "$src")" ] || fail "restored tree differs"
quit_shell

# INSTALL.BAT restores the backup on this system; here with all volumes in one directory, so
# that ARJ's question for each next volume is answered at once.
swap_disk "$in_drive" 1
all="$e2e_home/all"
mkdir -p "$all"
cp "$disk"/* "$all"
for n in $(seq 2 "$last"); do cp "$disks/$n"/* "$all"; done
th_start "$all" "sh INSTALL.BAT '$e2e_home/INSTALLED'"
for n in $(seq 1 $((last - 1))); do
  th_wait "OK to process next volume ($n)?" 20 || fail "INSTALL.BAT: no question for volume $n"
  tmux send-keys -t "$th_session" y Enter
done
[ "$(th_rc 30)" = 0 ] || fail "INSTALL.BAT failed"
[ "$(tree_state "$e2e_home/INSTALLED")" = "$(tree_state "$src")" ] || fail "INSTALL.BAT restored the tree wrongly"
echo "backup floppy test passed"
