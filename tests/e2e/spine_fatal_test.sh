#!/usr/bin/env bash
# A package without its menu definition (exit code 5), without its tool menu (6), with a broken
# definition (12) or without its help pages (0) ends the shell with its message. The broken packages are copies in a temporary
# directory.
. "$(dirname "$0")/lib.sh"

mkdir -p "$e2e_home/work"
restart() { tmux kill-session -t "$th_session" 2>/dev/null || true; e2e_start "$e2e_home/work" "$@"; }

# A package copy with one fault each: what is done to it, the message, the exit code.
broken=$(mktemp -d)
trap 'set +e; th_stop; rm -rf "$e2e_home" "$broken"' EXIT
while IFS='|' read -r fault message code; do
  rm -rf "$broken/pkg"
  cp -r "$TROVAM_PKG_DIR" "$broken/pkg"
  case $fault in
    no-def) rm "$broken/pkg/TROVAM.DEF" ;;
    no-tools) rm "$broken/pkg/TOOLMEN.TOO" ;;
    no-help-pages) rm "$broken/pkg/TROVAM.GEN" ;;
    def-without-main) sed -i "0,/^'/s//'Kein Hauptpunkt'\n'/" "$broken/pkg/TROVAM.DEF" ;;
  esac
  restart "$broken/pkg/trovam"
  th_wait "$message" 10 || fail "$fault: no message"
  th_keys Space
  rc=$(th_rc 10)
  [ "$rc" = "$code" ] || fail "$fault: exit code $rc, expected $code"
  [ "$(tmux display-message -p -t "$th_session" '#{alternate_on}')" = 0 ] || fail "$fault: terminal not given back"
done <<'EOF'
no-def|  Menüdefinitionsdatei TROVAM.DEF nicht gefunden !  |5
no-tools|  Toolmenüdefinitionsdatei TOOLMEN.TOO nicht gefunden !  |6
def-without-main|Menü-Definiton muß mit Main ("\") beginnen|12
no-help-pages|  Datei TROVAM.GEN nicht gefunden !  |0
EOF
