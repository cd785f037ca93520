#!/usr/bin/env bash
# Failures while installing (the tests run as root, so the disk is made full through the test
# seam): too little space shows the box and moves nothing; a disk that fills up halfway through
# the move leaves every file whole in the package or in the target, the target's older files
# included, and keeps the installer for another try.
. "$(dirname "$0")/install_lib.sh"

# The package's space estimate: each entry, "." and ".." too, its size in whole KB plus 1 KB.
space_needed() {
  local total=2048 size
  for size in $(find "$1" -mindepth 1 -maxdepth 1 -printf '%s\n'); do total=$((total + size / 1024 * 1024 + 1024)); done
  [ -n "$(find "$1" -mindepth 1 -maxdepth 1 -type d)" ] && fail "the estimate here counts files only"
  echo $((2 * total))
}

target="$e2e_home/TRVDIR"
pkg="$e2e_home/PKG"
copy_package "$pkg"
listing_before=$(find "$pkg" -mindepth 1 -printf '%f %s %m\n' | sort)
needed=$(space_needed "$pkg")
start_instro "$pkg" "TROVAM_TEST_FAULTS=free=1000"
accept_dialog 'C:\TRVDIR'
answer 'Nicht genügend Platz auf Ziellaufwerk !' 
th_wait "Es werden ca. $needed Bytes benötigt." || fail "needed space not $needed"
th_wait 'Bitte genügend Platz schaffen und INSTRO erneut starten.' || fail "no advice"
th_keys Space
[ "$(th_rc 10)" = 0 ] || fail "exit code $(th_rc 0)"
[ "$(find "$pkg" -mindepth 1 -printf '%f %s %m\n' | sort)" = "$listing_before" ] || fail "the package changed"
[ ! -e "$target" ] || fail "the target made for the installation stayed: $(ls -A "$target")"

# Package on drive D: the files are copied, and the disk is full once the shell and the two
# small files after it are in (lupe no longer fits).
export TROVAM_DRIVES="C=$e2e_home;D=$e2e_home/DD;Z=/"
pkg="$e2e_home/DD/PKG"
copy_package "$pkg"
mkdir "$target"
printf 'installed before\n' >"$target/lupe"
limit=$(( $(stat -c %s "$pkg/trovam") + $(stat -c %s "$pkg/kledit") + $(stat -c %s "$pkg/sysblick") + 1000 ))
start_instro "$pkg" "TROVAM_TEST_FAULTS=writelimit=$limit"
accept_dialog 'C:\TRVDIR'
confirm_missing_box "$pkg"
th_wait 'Diese Dateien blieben im Paketverzeichnis (Schreibfehler):' 20 || fail "no box for the files left behind"
th_wait 'LUPE.EXE' || fail "lupe not named"
th_keys Space
answer '■■■ ARJ 2.4-Support [J/N] ■■■' n
answer 'Angaben abspeichern ? [J/N]' j
answer 'DOS-Fehler Nr. 29 aufgetreten!' Space   # the full disk takes TROVAM.CNF too, and says so
answer 'Umgebungsvariablen setzen ? [J/N]' n
answer 'Datei AUTOEXEC.BAT anpassen ? [J/N]' n
answer 'System zum Schluß neu booten' j   # no restart: the changes wait for the next login
answer 'Dokumentation lesen ? [J/N]' n
th_wait 'Die Änderungen werden bei der nächsten Anmeldung wirksam.' || fail "no notice instead of the restart"
th_keys Space                             # without "Programm starten ?"
[ "$(th_rc 10)" = 0 ] || fail "exit code $(th_rc 0)"

[ "$(cat "$target/lupe")" = 'installed before' ] || fail "the target's lupe was lost"
cmp -s "$pkg/lupe" "$TROVAM_PKG_DIR/lupe" || fail "the package's lupe was lost"
cmp -s "$target/trovam" "$TROVAM_PKG_DIR/trovam" || fail "trovam did not move"
for f in "$TROVAM_PKG_DIR"/*; do
  name=$(basename "$f")
  in_pkg=no; in_target=no
  cmp -s "$f" "$pkg/$name" && in_pkg=yes
  [ "$name" != lupe ] && cmp -s "$f" "$target/$name" && in_target=yes
  [ "$in_pkg$in_target" = yesno ] || [ "$in_pkg$in_target" = noyes ] ||
    fail "$name: in package $in_pkg, in target $in_target"
  [ -e "$pkg/$name" ] && [ "$in_pkg" = no ] && fail "$name half in the package"
done
[ -x "$pkg/instro" ] || fail "the installer deleted itself although files stayed behind"
grep -q '\.part$' <<<"$(ls -A "$target")" && fail "temporary files left: $(ls -A "$target")"
[ -e "$target/TROVAM.CNF" ] && fail "TROVAM.CNF written on a full disk"
exit 0
