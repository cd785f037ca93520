#!/usr/bin/env bash
# trovam /A... as a script or cron starts it: stdin and stdout no terminal, TERM unset. ARJ's own
# output and one summary line per job go to standard output, problems to standard error, and the
# exit code is 0 only when every job was done.
. "$(dirname "$0")/lib.sh"
unset TERM
fail() { echo "FAIL: $*" >&2; exit 1; }  # no tmux screen to show here

work="$e2e_home/work"
arc="$e2e_home/ARC"
cfg="$e2e_home/CFG"
mkdir -p "$work" "$arc" "$cfg" "$e2e_home/SRC/sub" "$e2e_home/empty"
echo eins >"$e2e_home/SRC/eins.txt"
echo zwei >"$e2e_home/SRC/sub/zwei.txt"
echo brief >"$e2e_home/SRC/brief.doc"
printf '%s\r\n' 'ARCHIVE=C:\ARC' >"$cfg/TROVAM.CNF"
routines() { printf '%s\r\n' "$@" >"$cfg/TROVAM.ROU"; }

out="$e2e_home/out"
err="$e2e_home/err"
# Runs a trovam (default: the package's) in $work without a terminal; the exit code is in $rc.
run_trovam() {
  local program=${program:-$TROVAM_PKG_DIR/trovam}
  rc=0
  (cd "$work" && timeout 120 env TROVAM_DRIVES="$TROVAM_DRIVES" HOME="$HOME" TEMP="$TEMP" \
    ACNF="$cfg/TROVAM.CNF" AROU="${rou:-$cfg/TROVAM.ROU}" ${path:+PATH="$path"} ${arj_sw:+ARJ_SW="$arj_sw"} "$program" "$@" \
    </dev/null >"$out" 2>"$err") || rc=$?
}
has() { grep -qF -- "$2" "$1" || fail "$(basename "$1") lacks [$2]: $(cat "$1")"; }
arj_listing() { arj v "$1" 2>/dev/null; }

# /ASX: every job with subdirectories and as a self-extractor; the summary line of a job comes
# after ARJ's output for it and before the next job's.
routines 'F2=<TEXTE> C:\SRC\*.TXT' '^F2=<DOKS> C:\SRC\*.DOC'
run_trovam /ASX
[ "$rc" = 0 ] || fail "/ASX: exit code $rc; $(cat "$err")"
has "$out" 'Routine F2: Archiv C:\ARC\TEXTE.ARJ, ARJ-Fehlercode 0'
has "$out" 'Routine Ctrl-F2: Archiv C:\ARC\DOKS.ARJ, ARJ-Fehlercode 0'
has "$out" 'Creating self-extractor'
order=$(grep -E '^ARJ32|^Routine' "$out" | cut -c1-12 | tr '\n' '|')
[ "$order" = "ARJ32 v 3.10|Routine F2: |ARJ32 v 3.10|Routine Ctrl|" ] || fail "order of the lines: $order"
grep -q 'sub/zwei.txt' <<<"$(arj_listing "$arc/TEXTE.ARJ")" || fail "/ASX did not take subdirectories"
[ "$(head -c 2 "$arc/TEXTE.ARJ" | od -An -tx1 | tr -d ' ')" != "60ea" ] || fail "/ASX made a plain archive"
[ ! -s "$err" ] || fail "/ASX wrote to standard error: $(cat "$err")"

# A job whose files do not exist: exit code 1, the jobs after it still run.
rm -f "$arc"/*
routines 'F2=<TEXTE> C:\SRC\*.TXT' 'F3=<FEHLT> C:\NICHTDA\*.TXT' '^F9=<DOKS> C:\SRC\*.DOC'
run_trovam /A
[ "$rc" = 1 ] || fail "a missing source gave exit code $rc"
has "$out" 'Routine F3: Archiv C:\ARC\FEHLT.ARJ, ARJ-Fehlercode 1'
has "$out" 'Routine Ctrl-F9: Archiv C:\ARC\DOKS.ARJ, ARJ-Fehlercode 0'
[ -f "$arc/TEXTE.ARJ" ] && [ -f "$arc/DOKS.ARJ" ] || fail "the other jobs did not run"
grep -q 'zwei.txt' <<<"$(arj_listing "$arc/TEXTE.ARJ")" && fail "/A took subdirectories"

# Password mode (here from -g in ARJ_SW): nobody can answer the question, so the job is skipped
# and says why.
rm -f "$arc"/*
routines 'F2=<TEXTE> C:\SRC\*.TXT'
arj_sw=-g run_trovam /A
[ "$rc" = 1 ] || fail "/A in password mode: exit code $rc"
has "$out" 'Routine F2: Archiv C:\ARC\TEXTE.ARJ, Paßwort nötig, aber kein Terminal: übersprungen'
[ ! -e "$arc/TEXTE.ARJ" ] || fail "/A in password mode ran ARJ"

# /WARTEN needs a terminal: one warning, no wait.
run_trovam /A /WARTEN
[ "$rc" = 0 ] || fail "/A /WARTEN: exit code $rc"
has "$err" 'trovam: /WARTEN braucht ein Terminal: es wird nicht gewartet.'
[ "$(wc -l <"$err")" = 1 ] || fail "more than the warning on standard error: $(cat "$err")"
[ -f "$arc/TEXTE.ARJ" ] || fail "/A /WARTEN did not run the job"

# What /A cannot do without: a program directory that lacks the file in question.
prog="$e2e_home/PROG"
mkdir -p "$prog"
cp "$TROVAM_PKG_DIR/trovam" "$TROVAM_PKG_DIR/TROVAM.DEF" "$TROVAM_PKG_DIR/TOOLMEN.TOO" "$TROVAM_PKG_DIR/TROVAM.GEN" "$prog/"
program="$prog/trovam" rou="$cfg/FEHLT.ROU" run_trovam /A
[ "$rc" = 13 ] || fail "no routine file: exit code $rc"
has "$err" 'trovam: ■■■ Keine Routinekonfiguration vorhanden! Abbruch! ■■■'
[ ! -s "$out" ] || fail "no routine file: standard output $(cat "$out")"

program="$prog/trovam" path="$e2e_home/empty" run_trovam /A
[ "$rc" = 14 ] || fail "no ARJ: exit code $rc"
has "$err" 'trovam: ■■■ Datei ARJ.EXE nicht gefunden ! ■■■'
[ "$(grep -c 'ARJ.EXE' "$err")" = 1 ] || fail "the missing ARJ reported more than once: $(cat "$err")"

rm "$prog/TROVAM.GEN"
program="$prog/trovam" run_trovam /A
[ "$rc" = 15 ] || fail "no TROVAM.GEN: exit code $rc"
has "$err" 'trovam: Datei TROVAM.GEN nicht gefunden !'
