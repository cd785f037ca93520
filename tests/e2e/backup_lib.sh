# Shared set-up of the backup tests: a private copy of the package as program directory on drive
# C (the index files go there), a source tree of 2 MB that does not compress in C:\SRC, drive D
# for volumes in a directory, floppy drive A with a directory and an image.
export LC_ALL=C.UTF-8
. "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

pkg="$e2e_home/PKG"
cp -al "$TROVAM_PKG_DIR" "$pkg" 2>/dev/null || cp -a "$TROVAM_PKG_DIR" "$pkg"
src="$e2e_home/SRC"
cfg_dir="$e2e_home/CFG"
tmp_dir="$e2e_home/TMP"
disk="$e2e_home/a"       # the directory of floppy drive A: the disk in the drive
image="$e2e_home/a.img"  # its device
mkdir -p "$src/sub" "$cfg_dir" "$e2e_home/D" "$disk"
export TROVAM_DRIVES="C=$e2e_home;D=$e2e_home/D;A=$disk,$image;Z=/"
for n in 1 2 3 4; do
  head -c 262144 /dev/urandom >"$src/file$n.bin"
  head -c 262144 /dev/urandom >"$src/sub/deep$n.bin"
done
touch -d '2001-02-03 04:05:06' "$src/file1.bin"
cp "$TROVAM_PKG_DIR/TROVAM.COL" "$cfg_dir/TROVAM.COL"
printf '%s\r\n' 'ARCHIVE=C:\' 'STARC=TEST' 'STFILES=*.*' 'STQUELL=C:\SRC' 'UNTERVERZEICHNISSE=EIN' "$@" \
  >"$cfg_dir/TROVAM.CNF"

# Every file of a tree with its size, date and checksum, sorted.
tree_state() { (cd "$1" && find . -type f -printf '%p %s %TY-%Tm-%Td %TH:%TM:%.2TS\n' | LC_ALL=C sort &&
  find . -type f -exec md5sum {} + | LC_ALL=C sort -k2); }

start_shell() { start_shell_with "${1:-$e2e_home}" "$pkg" "${2:-}"; }  # directory, switches

# Waits for the pause line after ARJ's output and presses a key.
after_run() {
  th_wait "$1" 60 || fail "${2:-ARJ did not show: $1}"
  th_wait 'Taste drücken' 30 || fail "no pause after the run"
  th_keys Space
}

wait_until() {
  local i
  for ((i = 0; i < 200; i++)); do "$@" && return 0; sleep 0.05; done
  return 1
}

# No batch file or list file is left behind.
expect_no_temp_files() {
  local f
  for f in ARJSPB.BAT BACKUP.LST; do
    [ ! -e "$tmp_dir/$f" ] || fail "temporary file $f left behind"
  done
}

# The names in the volumes of a set, from its first volume.
arj_names() { arj l "$1" -v -y 2>/dev/null | awk '/^-----/{n++; next} n==1{print substr($0,1,12)}' | sed 's/ *$//' | LC_ALL=C sort -u; }

quit_shell() {
  th_keys F10
  local rc; rc=$(th_rc 10)
  [ "$rc" = 0 ] || fail "shell exit code $rc"
  tmux kill-session -t "$th_session" 2>/dev/null || true
}
