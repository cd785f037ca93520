#!/usr/bin/env bash
# The installer on a copy of the package: it proposes C:\TRVDIR, refuses the package directory,
# installs into a new directory (TROVAM.CNF with the typed values, the package emptied, the login
# profile with its block). A second installation over the first, started with the profile read,
# proposes that directory, keeps the routines and colours, keeps the old menu file as
# TROVDEF.OLD, keeps the block once, and starts the shell in the target.
. "$(dirname "$0")/install_lib.sh"

pkg="$e2e_home/PKG"
target="$e2e_home/TRVDIR"
copy_package "$pkg"

start_instro "$pkg"
[[ "$(th_row 8)" == *" » C:\\TRVDIR·"* ]] || fail "C:\\TRVDIR not proposed: $(th_row 8)"
type_field 'C:\PKG'
answer 'Das Zielverzeichnis muß vom Startverzeichnis unterschiedlich sein !' Space
th_screen | grep -qF 'Bitte Taste drücken...' && fail "the refusal box stayed open"
type_field 'C:\TRVDIR'
answer 'Sie können ein List-Programm zum Ansehen von Archiv-Inhalten' 
[[ "$(th_row 14)" == *" » C:\\TRVDIR\\LIST.COM·"* ]] || fail "lister default: $(th_row 14)"
th_keys Enter
answer 'einen externen Editor für die Funktion <ARJComment>' Enter
answer 'einen Virenscanner für die Funktion <Extras><Virentest>' Enter
th_wait 'die gewünschte Drucker-Schnittstelle' || fail "no printer field"
type_field 'lpt2'
th_wait 'Ihre ARJ-Dateien ?' || fail "no archive field"
[[ "$(th_row 18)" == *" » C:\\ARCHIVE·"* ]] || fail "archive default: $(th_row 18)"
type_field 'C:\ARC'
th_wait 'Standard-Dateispezifikation ein' || fail "no standard archive fields"
type_field 'test'
type_field '*.txt'
answer 'Alle Angaben okay ? [J/N]' j
confirm_missing_box "$pkg"
answer '■■■ ARJ 2.4-Support [J/N] ■■■' j
answer 'Angaben abspeichern ? [J/N]' j
answer 'Umgebungsvariablen setzen ? [J/N]' j
answer 'Datei AUTOEXEC.BAT anpassen ? [J/N]' j
answer 'System zum Schluß neu booten, damit Änderungen wirksam werden ? [J/N]' n
answer 'Dokumentation lesen ? [J/N]' j   # the manual in the configured lister
th_wait 'Die Archiv-Shell für ARJ' 10 || fail "the manual is not shown"
th_keys q
answer 'Programm starten ? [J/N]' n
[ "$(th_rc 10)" = 0 ] || fail "installer exit code $(th_rc 0)"

cnf="$target/TROVAM.CNF"
[ "$(wc -l <"$cnf")" = 41 ] && [ "$(grep -c $'\r$' "$cnf")" = 41 ] || fail "TROVAM.CNF is not 41 lines with CR LF"
[ "$(cnf_line "$cnf" 2)" = '           │  Standardkonfigurationsdatei für TROVAM.EXE  │' ] || fail "line 2 is not CP437"
for expected in 11:'ARCHIVE=C:\ARC' 14:'DRUCKER=LPT2' 17:'EDITOR=C:\TRVDIR\KLEDIT.COM' 20:'LISTER=C:\TRVDIR\LIST.COM' \
  23:'SCANNER=SCAN.EXE' 26:'STARC=TEST' 29:'STFILES=*.TXT' 41:'VERSION=2.4'; do
  [ "$(cnf_line "$cnf" "${expected%%:*}")" = "${expected#*:}" ] || fail "TROVAM.CNF line ${expected%%:*}: $(cnf_line "$cnf" "${expected%%:*}")"
done
[ -d "$e2e_home/ARC" ] || fail "archive directory not created"
[ -z "$(ls -A "$pkg")" ] || fail "package directory not empty: $(ls -A "$pkg")"
for f in "$TROVAM_PKG_DIR"/*; do
  name=$(basename "$f")
  [ "$name" = instro ] && continue
  cmp -s "$f" "$target/$name" || fail "$name not installed whole"
done
[ -x "$target/trovam" ] || fail "trovam not executable"
profile="$e2e_home/.profile"
[ "$(grep -c '^# >>> Trovamat' "$profile")" = 1 ] || fail "profile block: $(cat "$profile")"
grep -qxF "export ACNF='$target/TROVAM.CNF'" "$profile" || fail "ACNF not in the profile: $(cat "$profile")"
grep -qxF "export FF='CZ'" "$profile" || fail "FF not the mapped drives: $(cat "$profile")"

# The second installation, from a new copy that lacks its manual and brings routines of its own.
pkg2="$e2e_home/PKG2"
copy_package "$pkg2"
rm "$pkg2/TROVAM.DOC"
printf 'Paket-Routinen\r\n' >"$pkg2/TROVAM.ROU"
printf 'meine Routinen\r\n' >"$target/TROVAM.ROU"
cp "$target/TROVAM1.COL" "$target/TROVAM.COL"   # the user's own colours
cp "$target/TROVAM.COL" "$e2e_home/colours.mine"

start_instro "$pkg2" "sh -c '. \"\$HOME/.profile\" && exec \"\$0\"'"
[[ "$(th_row 8)" == *" » C:\\TRVDIR·"* ]] || fail "the installation's directory not proposed: $(th_row 8)"
th_keys Enter
answer 'Datei TROVAM.ROU überschreiben ? [J/N]' n
answer 'Datei TROVAM.COL überschreiben ? [J/N]' n
answer 'Sie können ein List-Programm' Enter
answer 'einen externen Editor' Enter
answer 'einen Virenscanner' Enter
th_wait 'Drucker-Schnittstelle' || fail "no printer field"
[[ "$(th_row 14)" == *" » LPT2·"* ]] || fail "printer not taken from TROVAM.CNF: $(th_row 14)"
th_keys Enter
answer 'Ihre ARJ-Dateien ?' Enter
th_wait 'Standard-Dateispezifikation ein' || fail "no standard archive fields"
[[ "$(th_row 24)" == *" » TEST····"* ]] || fail "standard archive not taken from TROVAM.CNF: $(th_row 24)"
th_keys Enter
[[ "$(th_row 24)" == *" » TEST····  » *.TXT·"* ]] || fail "standard files not taken from TROVAM.CNF: $(th_row 24)"
th_keys Enter
answer 'Alle Angaben okay ? [J/N]' j
confirm_missing_box "$pkg2" TROVAM.DOC
answer '■■■ ARJ 2.4-Support [J/N] ■■■' n
answer 'Angaben abspeichern ? [J/N]' j
answer 'Umgebungsvariablen setzen ? [J/N]' j
answer 'Datei AUTOEXEC.BAT anpassen ? [J/N]' j
answer 'System zum Schluß neu booten' n
answer 'Dokumentation lesen ? [J/N]' n
answer 'Programm starten ? [J/N]' j

# The installer has become the shell, running in the target with the new variables.
th_wait ' Akt. Verzeichnis: ' 10 || fail "the shell did not start"
[[ "$(th_row 17)" == *" C:\\TRVDIR "* ]] || fail "the shell is not in the target: $(th_row 17)"
pid=$(pane_program_pid)
[ "$(readlink "/proc/$pid/exe")" = "$target/trovam" ] || fail "running $(readlink "/proc/$pid/exe")"
[ "$(readlink "/proc/$pid/cwd")" = "$target" ] || fail "working directory $(readlink "/proc/$pid/cwd")"
grep -qxF "ACNF=$target/TROVAM.CNF" <<<"$(tr '\0' '\n' <"/proc/$pid/environ")" || fail "ACNF not set for the shell"
path=$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^PATH=//p')
[ "$(tr ':' '\n' <<<"$path" | grep -cxF "$target")" = 1 ] || fail "target not once in PATH: $path"
th_keys F10
[ "$(th_rc 10)" = 0 ] || fail "shell exit code $(th_rc 0)"

[ "$(tr -d '\r' <"$target/TROVAM.ROU")" = 'meine Routinen' ] || fail "routines replaced"
cmp -s "$target/TROVAM.COL" "$e2e_home/colours.mine" || fail "colours replaced"
cmp -s "$target/TROVDEF.OLD" "$TROVAM_PKG_DIR/TROVAM.DEF" || fail "old menu definition not kept as TROVDEF.OLD"
cmp -s "$target/TROVAM.DEF" "$TROVAM_PKG_DIR/TROVAM.DEF" || fail "menu definition not installed"
cmp -s "$target/TROVAM.DOC" "$TROVAM_PKG_DIR/TROVAM.DOC" || fail "the installed manual was lost"
[ "$(cnf_line "$target/TROVAM.CNF" 41)" = 'VERSION=2.3' ] || fail "TROVAM.CNF not rewritten"
[ -z "$(ls -A "$pkg2")" ] || fail "second package directory not empty: $(ls -A "$pkg2")"
[ "$(grep -c '^# >>> Trovamat' "$profile")" = 1 ] || fail "profile block twice: $(cat "$profile")"
[ -f "$profile.old" ] || fail "old profile not kept"
