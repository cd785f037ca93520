#!/usr/bin/env bash
# SYSBLICK.EXE (the sysblick adapter) on a real terminal waits for a key before it ends.
set -euo pipefail
. "$TROVAM_SOURCE_DIR/tests/tmux_driver.sh"
work=$(mktemp -d)
trap 'th_stop; rm -rf "$work"' EXIT

th_start "$work" "$TROVAM_PKG_DIR/sysblick"
th_wait 'Bitte Taste drücken...'
th_screen | grep -qF 'Systeminformation'
[ "$(th_rc 0)" = none ] || { echo "sysblick ended without a key" >&2; exit 1; }
th_keys Space
rc=$(th_rc 5)
[ "$rc" = 0 ] || { echo "exit code $rc" >&2; exit 1; }
