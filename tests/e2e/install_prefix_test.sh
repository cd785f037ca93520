#!/usr/bin/env bash
# `cmake --install` into a prefix: the package in P/lib/trovamat, the programs linked into P/bin.
# The shell started through its link finds its data files beside its real executable and, with
# the prefix read-only (through the test seam: the tests run as root), saves its configuration
# into the per-user directory, where the next start finds it.
. "$(dirname "$0")/files_lib.sh"
: "${TROVAM_BUILD_DIR:?}"

prefix="$e2e_home/P"
cmake --install "$TROVAM_BUILD_DIR" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for program in trovam lupe instro; do
  [ "$(readlink "$prefix/bin/$program")" = "../lib/trovamat/$program" ] || fail "no link for $program"
done
for file in TROVAM.DEF TOOLMEN.TOO TROVAM.GEN TROVAM.COL TROVAM1.COL TROVAM.DOC list kledit sysblick scan; do
  cmp -s "$TROVAM_PKG_DIR/$file" "$prefix/lib/trovamat/$file" || fail "$file not installed"
done
chmod -R a-w "$prefix"
installed=$(find "$prefix" | sort)
own="$e2e_home/.local/share/trovamat"

start_installed() {
  tmux kill-session -t "$th_session" 2>/dev/null || true
  e2e_start "$e2e_home/work" "TROVAM_TEST_FAULTS='readonly=$prefix' $prefix/bin/trovam"
  th_wait 'Aktuelles Archiv' 10 || fail "menu not open: the data files were not found"
}

start_installed
th_keys M-F10
th_wait '■■■ Datei TROVAM.CNF wird geschrieben... ■■■' || fail "no writing window"
for ((i = 0; i < 100; i++)); do [ -s "$own/TROVAM.COL" ] && break; sleep 0.05; done
[ "$(wc -l <"$own/TROVAM.CNF")" = 41 ] || fail "TROVAM.CNF not saved into $own"
[ "$(stat -c %s "$own/TROVAM.COL")" = 38 ] || fail "TROVAM.COL not saved into $own"
quit_shell
[ "$(find "$prefix" | sort)" = "$installed" ] || fail "the shell wrote into the read-only prefix"

# The next start reads the saved configuration.
sed -i 's/^STARC=.*/STARC=GEFUNDEN\r/' "$own/TROVAM.CNF"
start_installed
th_wait 'GEFUNDEN' || fail "the saved TROVAM.CNF was not read"
quit_shell
chmod -R u+w "$prefix"
