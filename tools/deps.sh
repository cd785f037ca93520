#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on a Debian machine (as root, or
# through sudo).
set -euo pipefail
# Not root: ask for it once (a fresh Debian machine as root may not even have sudo).
if [ "$(id -u)" -ne 0 ]; then exec sudo bash "$0" "$@"; fi
packages=(
  cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev clang
  tmux less nano python3 dpkg-dev file
  arj zip unzip lhasa jlha-utils arc nomarch p7zip-full unar libarchive-tools hyperfine mc
  default-jdk-headless zstd xz-utils bzip2 lz4 binutils
  nasm dosfstools mtools
)
# Installed without their recommendations, which would bring a desktop's worth of packages (and,
# for the virus scanner behind SCAN.EXE, its daemon: the tests bring their own signatures).
lean_packages=(qemu-system-x86 clamav)
missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_lean < <(missing_of "${lean_packages[@]}")
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_lean[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || apt-get install -y -qq "${missing[@]}"
  [ ${#missing_lean[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing_lean[@]}"
fi
