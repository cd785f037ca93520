#!/usr/bin/env bash
# Directories on another drive than the current one are entered with their drive: 3/1 archives
# the files of a source path on drive D (not those of the current directory on C), and 6/3 with
# the program directory on its own drive recovers into its scratch directory there, leaves
# nothing in the current directory and rebuilds the archive from its own members. With the
# archive directory on drive D, 3/4 ends back in the current directory of drive C.
. "$(dirname "$0")/archive_lib.sh"

use_own_package
mkdir -p "$e2e_home/DDRV"
echo "on drive d" >"$e2e_home/DDRV/dfile.txt"
echo "in the work directory" >"$e2e_home/work/wfile.txt"
export TROVAM_DRIVES="C=$e2e_home;D=$e2e_home/DDRV;Q=$pkg_dir;P=$TROVAM_PKG_DIR;Z=/"
write_cnf 'ARCHIVE=C:\ARC' 'STARC=TEST' 'LISTER=P:\LIST.COM' 'STQUELL=D:\' 'STFILES=*.*' 'UNTERVERZEICHNISSE=AUS'

start_shell
th_wait ' D:\ ' || fail "source path D:\\ not shown"
menu 3 1
after_run 'Adding    dfile.txt' "3/1 did not archive the file of drive D"
[ "$(arj_names "$arc/TEST.ARJ")" = "dfile.txt" ] || fail "archived: $(arj_names "$arc/TEST.ARJ")"
expect_cell 17 4 ' C:\WORK '

menu 6 3
th_wait 'ACHTUNG!!!' || fail "6/3 gave no warning"
th_keys w
after_run 'Testing dfile.txt' "6/3 did not rebuild"
[ "$(arj_names "$arc/TEST.ARJ")" = "dfile.txt" ] || fail "rebuilt: $(arj_names "$arc/TEST.ARJ")"
[ "$(ls "$e2e_home/work")" = "wfile.txt" ] || fail "the repair wrote into the current directory: $(ls "$e2e_home/work")"
[ ! -e "$pkg_dir/ARJTMP" ] || fail "scratch directory left"
expect_cell 17 4 ' C:\WORK '

menu 2 4
th_wait ' Archivverzeichnis : ' || fail "2/4 did not ask for the archive directory"
th_text 'D:\'
th_keys Enter
th_wait ' Geben Sie einen neuen Archivnamen ein : ' || fail "2/4 did not ask for the name"
th_text 'MERGE'
th_keys Enter
menu_back
expect_cell 21 4 ' D:\MERGE '
menu 3 4
th_wait 'Extension der(s) zugefügten Archivs(e) : ARJ' || fail "3/4 did not ask for the extension"
th_keys Escape
menu_back
expect_cell 17 4 ' C:\WORK '
quit_shell
