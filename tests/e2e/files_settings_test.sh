#!/usr/bin/env bash
# Menu entry 2/7: the settings dialog changes the archive directory (creating it on request),
# F10 skips the other fields, the answer J writes TROVAM.CNF under the name confirmed, and the
# next archive choice (2/1) uses the new directory.
. "$(dirname "$0")/files_lib.sh"

mkdir -p "$e2e_home/ARC"
write_cnf "ARCHIVE=C:\ARC" "STARC=NAMENLOS" "DRUCKER=LPT1"
cnf="$cfg_dir/TROVAM.CNF"
line() { sed -n "${1}p" "$cnf" | tr -d '\r'; }

start_shell
th_keys Down Down Down Down Down Down Enter
th_wait 'Verzeichnis für Archive :' || fail "settings dialog not open"
th_wait 'Hilfe : [F1]      Abbruch : [F10]' || fail "key line of the dialog"
[[ "$(th_row 17)" == *"»» C:\\ARC·"* ]] || fail "field 1 does not show the archive directory: $(th_row 17)"
th_text 'c:\newarc'
th_keys Enter
th_wait 'Pfad C:\NEWARC existiert nicht!' || fail "no question for the missing directory"
th_keys j
th_wait 'Name der Drucker-Schnittstelle' || fail "field 2 not reached"
[ -d "$e2e_home/NEWARC" ] || fail "C:\\NEWARC not created"
th_keys F10                      # skips the remaining fields and the automatic-saving question
th_wait 'Einstellungen jetzt sichern [J/N] ?' || fail "no question to save"
th_keys j
th_wait 'Geben Sie einen gültigen Dateinamen ein :' || fail "no file-name prompt"
[[ "$(th_row 15)" == *"ein :  TROVAM··.CNF"* ]] || fail "file-name field: $(th_row 15)"
th_keys Enter
th_wait 'wird geschrieben' || fail "no writing window"
for ((i = 0; i < 100; i++)); do [ "$(line 11)" = 'ARCHIVE=C:\NEWARC' ] && break; sleep 0.05; done
[ "$(line 11)" = 'ARCHIVE=C:\NEWARC' ] || fail "line 11: $(line 11)"
[ "$(line 14)" = 'DRUCKER=LPT1' ] || fail "line 14: $(line 14)"
[ "$(wc -l <"$cnf")" = 41 ] || fail "TROVAM.CNF has $(wc -l <"$cnf") lines"

# 2/1 now looks in the new directory; it holds no archive yet, so a new name is typed.
th_wait 'Einstellungen' || fail "menu not open again"
th_keys Up Up Up Up Up Up Enter
th_wait 'C:\NEWARC\*.ARJ' || fail "2/1 did not use the new archive directory"
th_text 'neu'
th_wait 'Name eingeben (oder Esc)' || fail "typing did not open the name prompt"
th_keys Enter
th_wait ' C:\NEWARC\NEU ' || fail "the typed archive is not the current one"

# All ten fields confirmed with Enter lead to the automatic-saving question; J there makes the
# end of the run write the file, also when the question to save now is answered N.
th_keys Down Down Down Down Down Down Enter
th_wait 'Verzeichnis für Archive :' || fail "settings dialog not open again"
th_keys Enter Enter Enter Enter Enter Enter Enter Enter Enter
th_wait 'Benutzte ARJ-Version' || fail "field 10 not reached"
th_keys Enter
th_wait 'Einstellungen bei Programmende automatisch sichern [J/N] ?' || fail "no automatic-saving question"
th_keys j
th_wait 'Einstellungen jetzt sichern [J/N] ?' || fail "no question to save"
th_keys n
th_wait 'Einstellungen' || fail "menu not open after the dialog"
[ "$(line 8)" = 'AUTOMATISCHES SICHERN=NEIN' ] || fail "the file was written although N was answered"
quit_shell
[ "$(line 8)" = 'AUTOMATISCHES SICHERN=JA' ] || fail "not written at the end: line 8 $(line 8)"
[ "$(line 26)" = 'STARC=NEU' ] || fail "line 26: $(line 26)"
[ "$(line 11)" = 'ARCHIVE=C:\NEWARC' ] || fail "line 11 at the end: $(line 11)"
