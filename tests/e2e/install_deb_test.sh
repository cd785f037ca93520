#!/usr/bin/env bash
# `cpack -G DEB` builds a Debian package of the build: the programs in /usr/lib/trovamat with
# their links in /usr/bin, depending on ARJ and the pager besides the libraries.
set -euo pipefail
: "${TROVAM_BUILD_DIR:?}"
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && cpack -G DEB --config "$TROVAM_BUILD_DIR/CPackConfig.cmake" -B "$out" >cpack.log 2>&1) ||
  { cat "$out/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$out"/trovamat_*.deb)
contents=$(dpkg-deb -c "$deb")
for program in trovam lupe instro; do
  grep -q " \./usr/lib/trovamat/$program\$" <<<"$contents" || fail "$program not packed"
  grep -q " \./usr/bin/$program -> \.\./lib/trovamat/$program\$" <<<"$contents" || fail "no link for $program"
done
grep -q ' \./usr/lib/trovamat/TROVAM.DEF$' <<<"$contents" || fail "data files not packed"
depends=$(dpkg-deb -f "$deb" Depends)
for package in arj less libncursesw6; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
