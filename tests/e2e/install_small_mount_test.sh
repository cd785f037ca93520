#!/usr/bin/env bash
# A target directory on a small file system of its own below the drive's root (a stick or a
# partition mounted there): the room is that file system's, so the installer says that there is
# too little space and moves nothing, although the drive's root has plenty.
. "$(dirname "$0")/install_lib.sh"

target="$e2e_home/MNT"
pkg="$e2e_home/PKG"
mkdir -p "$target"
mount -t tmpfs -o size=256k tmpfs "$target" 2>/dev/null || { echo "SKIP: no tmpfs can be mounted here"; exit 0; }
trap 'set +e; th_stop; umount "$target"; rm -rf "$e2e_home"' EXIT
copy_package "$pkg"
listing_before=$(find "$pkg" -mindepth 1 -printf '%f %s %m\n' | sort)
start_instro "$pkg"
accept_dialog 'C:\MNT'
answer 'Nicht genügend Platz auf Ziellaufwerk !' Space
[ "$(th_rc 10)" = 0 ] || fail "exit code $(th_rc 0)"
[ "$(find "$pkg" -mindepth 1 -printf '%f %s %m\n' | sort)" = "$listing_before" ] || fail "the package changed"
[ -z "$(ls -A "$target")" ] || fail "files reached the small target: $(ls -A "$target")"
echo PASS
