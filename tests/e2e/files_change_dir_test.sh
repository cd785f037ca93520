#!/usr/bin/env bash
# Menu entry 2/5: the directory window walks into a directory and back, sorts, zooms, and the
# directory chosen with F10 becomes the current one on the status screen; Esc changes nothing.
. "$(dirname "$0")/files_lib.sh"
write_cnf "ARCHIVE=C:\WORK"

# Host order (upper case first) differs from name order: DOS order shows ZETA before ALPHA.
mkdir -p "$e2e_home/work/Zeta" "$e2e_home/work/alpha/deep" "$e2e_home/work/mid" "$e2e_home/work/.hidden"
echo data >"$e2e_home/work/file.txt"

# The names of grid row $1 of the window, in order.
grid_names() { local r; r=$(th_row "$1"); echo ${r:4:70}; }
expect_grid() { local got; got=$(grid_names "$1"); [ "$got" = "$2" ] || fail "grid row $1: expected [$2], got [$got]"; }

# The menu opens again at 2/5 after the window closed.
open_dir_window() {
  th_wait 'Verzeichnis wechseln' || fail "menu not open"
  th_keys Enter
  th_wait "$1" || fail "directory window not shown on $1"
}

start_shell
th_keys Down Down Down Down
open_dir_window 'C:\WORK\*.*'
[[ "$(th_row 6)" == *"F9 : Rootdirectory"*"F10 : Wahl abschlie"* ]] || fail "directory keys line"
# Directories only, DOS order; hidden directories and files are not listed.
expect_grid 8 '.. ZETA ALPHA MID'
[[ "$(th_row 5)" == *"Passende Dateien:  0 "* ]] || fail "file count of a directory list: $(th_row 5)"

th_keys Right Right Enter        # into ALPHA: .. and DEEP
th_wait 'C:\WORK\ALPHA\*.*' || fail "Enter did not walk into ALPHA"
expect_grid 8 '.. DEEP'
th_keys Enter                    # ".." back to the parent
th_wait 'C:\WORK\*.*' || fail "Enter on .. did not go back"
expect_grid 8 '.. ZETA ALPHA MID'

th_keys M-n                      # name order interleaves nothing here: the dots sort first
wait_row 8 '*│ ..*ALPHA*' || fail "Alt-N did not sort by name"
expect_grid 8 '.. ALPHA MID ZETA'
th_keys M-g                      # directories are all of size 0: the order stays
expect_grid 8 '.. ALPHA MID ZETA'
th_keys M-o                      # descending
wait_row 8 '*│ ZETA*' || fail "Alt-O did not reverse"
expect_grid 8 'ZETA MID ALPHA ..'
th_keys M-o

# Zoom: the bottom frame moves from row 18 to row 23 and back.
[[ "$(th_row 18)" == *"└"* ]] || fail "bottom frame not on row 18"
th_keys M-v
wait_row 23 '*└*┘*' || fail "Alt-V did not zoom to row 23"
[[ "$(th_row 18)" != *"└"* ]] || fail "old bottom frame left after zooming"
expect_grid 8 '.. ALPHA MID ZETA'
th_keys M-v
wait_row 18 '*└*' || fail "Alt-V did not unzoom"

# Esc leaves the current directory as it was.
th_keys Right Enter              # ALPHA, in name order
th_wait 'C:\WORK\ALPHA\*.*' || fail "no walk into ALPHA"
th_keys Escape
th_wait ' Akt. Verzeichnis: ' || fail "Esc did not close the window"
[[ "$(th_row 17)" == *" C:\\WORK "* ]] || fail "Esc changed the directory: $(th_row 17)"

# F10 on a highlighted directory makes it current (the window opens in DOS order again).
open_dir_window 'C:\WORK\*.*'
th_keys Right Right Right        # MID
th_keys F10
th_wait ' C:\WORK\MID ' || fail "F10 did not make MID current"
[[ "$(th_row 17)" == *" C:\\WORK\\MID "* ]] || fail "row 17: $(th_row 17)"

# Enter walks into a directory; F10 there on a subdirectory makes that one current.
open_dir_window 'C:\WORK\MID\*.*'
th_keys F9                       # root of the drive
th_wait ' C:\ ' || fail "F9 did not go to the root"
open_dir_window 'C:\*.*'
expect_grid 8 'CFG TMP WORK'       # the root has no ".."
th_keys Right Right Enter
th_wait 'C:\WORK\*.*' || fail "Enter did not walk into WORK"
th_keys Right Right              # ALPHA
th_keys Enter
th_wait 'C:\WORK\ALPHA\*.*' || fail "Enter did not walk into ALPHA"
th_keys Right F10                # DEEP
th_wait ' C:\WORK\ALPHA\DEEP ' || fail "F10 did not make DEEP current"

quit_shell
