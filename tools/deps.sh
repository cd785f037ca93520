#!/usr/bin/env bash
# Installs everything the build, the tests and the demo need on a Debian machine (as root, or
# through sudo).
set -euo pipefail
# Not root: ask for it once (a fresh Debian machine as root may not even have sudo).
if [ "$(id -u)" -ne 0 ]; then exec sudo bash "$0" "$@"; fi
packages=(
  cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev clang
  tmux less nano python3 dpkg-dev file
  arj zip unzip lhasa jlha-utils arc p7zip-full unar libarchive-tools hyperfine
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
