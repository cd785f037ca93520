#!/usr/bin/env bash
# spb on a real block device (a loop device over an image): it formats through the device, and
# it writes neither a mounted device nor an image that backs a loop device. Skipped where loop
# devices cannot be set up (no root, no loop driver).
set -euo pipefail
: "${TROVAM_PKG_DIR:?}"
work=$(mktemp -d)
loop=""
mounted=""
cleanup() {
  set +e
  [ -n "$mounted" ] && umount "$mounted"
  [ -n "$loop" ] && losetup -d "$loop"
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

truncate -s 1474560 "$work/disk.img"
if ! loop=$(losetup -f --show "$work/disk.img" 2>/dev/null); then
  loop=""
  echo "skipped: no loop device can be set up here"
  exit 77
fi
mkdir -p "$work/a" "$work/mnt"
# Drive P holds the package: no program of the package runs without a drive over its directory.
spb() { TROVAM_DRIVES="A=$work/a,$1;C=$work;P=$TROVAM_PKG_DIR" "$TROVAM_PKG_DIR/spb" "${@:2}" </dev/null >/dev/null 2>&1; }
total_sectors() { od -An -tu2 -j 19 -N2 "$1" | tr -d ' '; }

# The image backs the loop device: spb leaves it alone.
spb "$work/disk.img" A K
[ "$(od -An -tx1 -N2 "$work/disk.img" | tr -d ' ')" = 0000 ] || fail "wrote an image that backs $loop"

# Through the block device itself (fsck.fat 4.2 remarks on the label field, see floppy_fixture.h).
spb "$loop" A K
sync
[ "$(total_sectors "$work/disk.img")" = 2880 ] || fail "no 1.44M file system through $loop"
{ fsck.fat -n "$loop" || true; } | grep -qF "0 files, 0/2847 clusters" || fail "fsck.fat on $loop"

# Mounted (any file system the kernel has): neither a full format nor a quick erase touches it.
if command -v mkfs.ext2 >/dev/null && mkfs.ext2 -q -F "$loop" >/dev/null 2>&1 &&
   mount -t ext2 "$loop" "$work/mnt" 2>/dev/null; then
  mounted="$work/mnt"
  before=$(md5sum <"$work/disk.img")
  spb "$loop" A 7 K
  spb "$loop" A 7
  [ "$(md5sum <"$work/disk.img")" = "$before" ] || fail "wrote a mounted device"
  umount "$mounted"; mounted=""
else
  echo "note: nothing can be mounted here; the mounted case is left out"
fi
echo "1 passed, 0 failed"
