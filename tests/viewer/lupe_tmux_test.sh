#!/bin/bash
# lupe in a real 80x25 terminal: a directory of archives, the "Mehr?" pages, Esc to the next
# archive and F10 to end.
set -euo pipefail
: "${TROVAM_PKG_DIR:?}" "${TROVAM_SOURCE_DIR:?}"
. "$TROVAM_SOURCE_DIR/tests/tmux_driver.sh"
home=$(mktemp -d)
trap 'th_stop; rm -rf "$home"' EXIT
fail() { echo "FAIL: $*" >&2; th_screen >&2; exit 1; }

mkdir -p "$home/ARC" "$home/src"
cd "$home/src"
for i in $(seq -w 1 20); do head -c $((10#$i * 100)) /dev/zero >"M$i.TXT"; done
touch -d '1994-05-06 12:00:00' M*.TXT
zip -q ../ARC/A.ZIP M*.TXT
zip -q ../ARC/B.ZIP M*.TXT
zip -q ../ARC/C.ZIP M01.TXT M02.TXT

th_start "$home" "env TZ=UTC0 TROVAM_DRIVES='C=$home;Z=/' TERM=xterm-256color '$TROVAM_PKG_DIR/lupe' 'C:\\ARC'"
th_wait "Mehr? (ESC = Nächste, F10 = Abbruch)" || fail "no first page"
th_row 2 | grep -qF " A.ZIP " || fail "title of A.ZIP"
th_row 3 | grep -qF "  Dateiname:       Datum:     Original:   Komp.:    Rate:        Methode:  " || fail "heading"
th_row 5 | grep -qF "M01     .TXT     6. 5. 94       100" || fail "first member line"
th_row 22 | grep -qF "M18     .TXT" || fail "18th member line"

th_keys Space  # the second page of A, then its totals
th_wait "Größe, unkomp.: 21000   Größe, komp.: " || fail "totals of A"
th_row 22 | grep -qF "M20     .TXT" || fail "last member of A"
th_row 24 | grep -qF "Bitte Taste drücken (F10 = Abbruch)..." || fail "key prompt"

th_keys Enter  # B.ZIP: Esc at its first page skips its totals
th_wait " B.ZIP " || fail "title of B.ZIP"
th_wait "Mehr?" || fail "first page of B"
th_keys Escape
th_wait " C.ZIP " || fail "title of C.ZIP after Esc"
th_wait "Größe, unkomp.: 300 " || fail "totals of C"

th_keys F10
[ "$(th_rc)" = 0 ] || fail "exit code"
th_screen | grep -qF "Dateiname:" && fail "screen not given back"
echo "lupe tmux test passed"
