#!/usr/bin/env bash
# The DISKDUO.EXE adapter on floppy images: a copy sector by sector, verified; a target of
# another size, a drive without a device and a mounted target are refused; /F formats with spb.
set -euo pipefail
: "${TROVAM_PKG_DIR:?}"
dir=$(mktemp -d)
loop=
trap 'set +e; [ -n "$loop" ] && losetup -d "$loop"; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
duo() { "$TROVAM_PKG_DIR/diskduo" "$@" </dev/null >"$dir/out" 2>&1; }

mkdir -p "$dir/a" "$dir/b" "$dir/c"
head -c 737280 /dev/urandom >"$dir/a.img"
truncate -s 737280 "$dir/b.img"
export TROVAM_DRIVES="C=$dir/c;P=$TROVAM_PKG_DIR;A=$dir/a,$dir/a.img;B=$dir/b,$dir/b.img"

# The shell's command line: the options stuck to the target.
duo A: B:/V || fail "copy with /V: $(cat "$dir/out")"
cmp -s "$dir/a.img" "$dir/b.img" || fail "the copy differs"
grep -q 'Verifiziere Zieldiskette in Laufwerk B:' "$dir/out" || fail "no verification: $(cat "$dir/out")"

# /F formats the target with spb first; the copy then overwrites the fresh format.
truncate -s 0 "$dir/b.img" && truncate -s 737280 "$dir/b.img"
duo A: B:/F || fail "copy with /F: $(cat "$dir/out")"
grep -q 'Formatiere Zieldiskette in Laufwerk B:' "$dir/out" || fail "no format: $(cat "$dir/out")"
cmp -s "$dir/a.img" "$dir/b.img" || fail "the copy after formatting differs"

# One drive: read, then write back onto the same device (the disk change is asked on a terminal).
duo a: a: || fail "one drive: $(cat "$dir/out")"
cmp -s "$dir/a.img" "$dir/b.img" || fail "the source changed"

# Refusals, each with its German reason and exit code 1; the target stays as it was.
truncate -s 1474560 "$dir/c.img"
export TROVAM_DRIVES="C=$dir/c;A=$dir/a,$dir/a.img;B=$dir/b,$dir/c.img"
before=$(sha256sum <"$dir/c.img")
if duo A: B:; then fail "different sizes copied"; fi
grep -q 'Quell- und Zieldiskette haben verschiedene Formate (737280 und 1474560 Bytes)' "$dir/out" || fail "size: $(cat "$dir/out")"
[ "$(sha256sum <"$dir/c.img")" = "$before" ] || fail "the target was written"
export TROVAM_DRIVES="C=$dir/c;A=$dir/a,$dir/a.img;B=$dir/b"
if duo A: B:; then fail "a drive without device copied"; fi
grep -q 'Laufwerk B: hat kein Diskettengerät' "$dir/out" || fail "no device: $(cat "$dir/out")"
if duo A:; then fail "one drive letter copied"; fi
grep -q 'Aufruf: DISKDUO' "$dir/out" || fail "usage: $(cat "$dir/out")"

# An image behind a loop device is in use (needs root and a loop device; skipped otherwise).
if loop=$(losetup -f --show "$dir/b.img" 2>/dev/null); then
  export TROVAM_DRIVES="C=$dir/c;A=$dir/a,$dir/a.img;B=$dir/b,$dir/b.img"
  if duo A: B:; then fail "a target behind a loop device copied"; fi
  grep -q 'ist in Gebrauch (eingebunden) und wird nicht beschrieben' "$dir/out" || fail "loop: $(cat "$dir/out")"
fi
echo "diskduo adapter test passed"
