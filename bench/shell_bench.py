#!/usr/bin/env python3
"""Speed of the shell on big directories and big archives, against mc, on a pseudo-terminal.

Every row of the table is measured in one run; see bench/shell_bench.sh for the command line.
Times are medians over fresh processes, from the key (or the start) to the last byte of the
frame it brings; bytes are what the program writes for one Down in its pull-down menu.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_session import PtySession  # noqa: E402

DOWN = b"\x1bOB"
RIGHT = b"\x1bOC"
ENTER = b"\r"
F7 = b"\x1b[18~"
F9 = b"\x1b[20~"
F10 = b"\x1b[21~"
SIZES = (1000, 10000, 50000)


def log(text):
    print(text, file=sys.stderr, flush=True)


# ---------------------------------------------------------------------------------------------
# Fixtures: drive C is the work directory.
#   arcN/      N small ARJ archives A00000.ARJ ... (distinct files)
#   empty/     nothing
#   big/BIG.ARJ  an ARJ archive of 10,000 members
#   cfg/       TROVAM.CNF and TROVAM.COL for the shell; home/ its HOME and TEMP

def make_fixtures(work, pkg):
    os.makedirs(work, exist_ok=True)
    for sub in ("empty", "cfg", "home/TMP", "mchome", "big"):
        os.makedirs(os.path.join(work, sub), exist_ok=True)
    seed = os.path.join(work, "seed.arj")
    if not os.path.exists(seed):
        src = os.path.join(work, "seed.txt")
        with open(src, "w") as f:
            f.write("seed\n")
        subprocess.run(["arj", "a", "-y", seed, src], cwd=work, check=True, stdout=subprocess.DEVNULL)
    data = open(seed, "rb").read()
    for n in SIZES:
        d = os.path.join(work, "arc%d" % n)
        done = os.path.join(work, ".arc%d.done" % n)
        if os.path.exists(done):
            continue
        log("creating %d archives in %s" % (n, d))
        os.makedirs(d, exist_ok=True)
        for i in range(n):
            with open(os.path.join(d, "A%05d.ARJ" % i), "wb") as f:
                f.write(data)
        open(done, "w").close()
    big = os.path.join(work, "big", "BIG.ARJ")
    if not os.path.exists(big):
        log("creating the 10,000-member archive " + big)
        subprocess.run(["arj", "a", "-y", "-e", big, "*.ARJ"], cwd=os.path.join(work, "arc10000"),
                       check=True, stdout=subprocess.DEVNULL)
    shutil.copy(os.path.join(pkg, "TROVAM.COL"), os.path.join(work, "cfg", "TROVAM.COL"))


def write_cnf(work, archive_dir, archive_name):
    with open(os.path.join(work, "cfg", "TROVAM.CNF"), "wb") as f:
        f.write(("ARCHIVE=%s\r\nSTARC=%s\r\n" % (archive_dir, archive_name)).encode())


# ---------------------------------------------------------------------------------------------

class Runner:
    def __init__(self, pkg, work, runs):
        self.pkg, self.work, self.runs = pkg, work, runs

    def shell_env(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("TMPARC", "TEMP", "TMP", "TEMP4DOS", "ACNF", "AROU", "ACOL", "ARJ_SW")}
        env.update(TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   TROVAM_DRIVES="C=%s;Z=/" % self.work, HOME=os.path.join(self.work, "home"),
                   TEMP=os.path.join(self.work, "home", "TMP"),
                   ACNF=os.path.join(self.work, "cfg", "TROVAM.CNF"),
                   ACOL=os.path.join(self.work, "cfg", "TROVAM.COL"))
        return env

    def mc_env(self):
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   HOME=os.path.join(self.work, "mchome"), SHELL="/bin/bash")
        return env

    def shell(self, cwd, switches=()):
        return PtySession([os.path.join(self.pkg, "trovam"), "/NOCLOCK"] + list(switches), cwd, self.shell_env())

    def median(self, measure):
        values = [measure() for _ in range(self.runs)]
        return statistics.median(values)

    # mc, started in a directory with a fresh configuration: both panels there, with its subshell
    # (how a user starts it), or strictly: no subshell and the other panel on an empty directory.
    def mc_start(self, d, strict=False):
        def once():
            shutil.rmtree(os.path.join(self.work, "mchome"), ignore_errors=True)
            os.makedirs(os.path.join(self.work, "mchome"))
            argv = ["mc", "-u", d, os.path.join(self.work, "empty")] if strict else ["mc"]
            s = PtySession(argv, d, self.mc_env())
            ms, _ = s.first_frame()
            s.close()
            return ms
        return self.median(once)

    def shell_start(self, cwd):
        def once():
            s = self.shell(cwd)
            ms, _ = s.first_frame()
            s.close()
            return ms
        return self.median(once)

    def file_window(self, n):
        """2/1: Enter in the menu to the window on the archive directory."""
        write_cnf(self.work, "C:\\ARC%d" % n, "NAMENLOS")

        def once():
            s = self.shell(os.path.join(self.work, "empty"))
            s.first_frame()
            ms, _ = s.key(ENTER, until=b"A00000.ARJ")
            s.close()
            return ms
        return self.median(once)

    def pick_list(self, n):
        """2/2: F10 on the directory in the directory window, to the pick list of its files."""
        write_cnf(self.work, "C:\\EMPTY", "NAMENLOS")
        dirs = sorted(e for e in os.listdir(self.work)
                      if os.path.isdir(os.path.join(self.work, e)) and not e.startswith("."))
        rights = dirs.index("arc%d" % n)

        def once():
            s = self.shell(self.work)
            s.first_frame()
            s.key(DOWN)
            s.key(ENTER)
            for _ in range(rights):
                s.key(RIGHT)
            ms, _ = s.key(F10, until=b"A00000.ARJ")
            s.close()
            return ms
        return self.median(once)

    def status_redraw(self, compression, touch=False):
        """F7 (the subdirectory switch) redraws the status screen."""
        write_cnf(self.work, "C:\\BIG", "BIG")
        big = os.path.join(self.work, "big", "BIG.ARJ")

        def once():
            s = self.shell(os.path.join(self.work, "empty"), ["/K"] if compression else [])
            s.first_frame()
            values = []
            for _ in range(3):
                if touch:
                    os.utime(big)
                ms, _ = s.key(F7)
                values.append(ms)
            s.close()
            return statistics.median(values)
        return self.median(once)

    def shell_menu_bytes(self):
        write_cnf(self.work, "C:\\EMPTY", "NAMENLOS")
        s = self.shell(os.path.join(self.work, "empty"))
        s.first_frame()
        counts = [s.key(DOWN)[1] for _ in range(3)]
        s.close()
        return statistics.mean(counts)

    def mc_menu_bytes(self):
        s = PtySession(["mc", "-u"], os.path.join(self.work, "empty"), self.mc_env())
        s.first_frame()
        s.key(F9)
        s.key(DOWN)  # drops the first menu down
        counts = [s.key(DOWN)[1] for _ in range(3)]
        s.close()
        return statistics.mean(counts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pkg", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    pkg = os.path.abspath(args.pkg)
    work = os.path.abspath(args.work)
    for tool in ("mc", "arj"):
        if shutil.which(tool) is None:
            sys.exit("%s is not installed (bash tools/deps.sh)" % tool)
    make_fixtures(work, pkg)
    r = Runner(pkg, work, args.runs)

    rows = []  # (measure, figures, ratio, goal, met)

    def ratio_row(name, ours, theirs, goal):
        ratio = ours / theirs
        rows.append((name, "%.1f / %.1f ms" % (ours, theirs), "%.2f" % ratio, "<= %.2f" % goal, ratio <= goal))
        return ratio

    log("mc start-up")
    mc = {n: r.mc_start(os.path.join(work, "arc%d" % n)) for n in SIZES}
    mc_strict = {n: r.mc_start(os.path.join(work, "arc%d" % n), strict=True) for n in SIZES}
    log("2/1 file window")
    window = {n: r.file_window(n) for n in SIZES}
    log("2/2 pick list")
    pick = {n: r.pick_list(n) for n in SIZES}
    log("start-up")
    start_empty = r.shell_start(os.path.join(work, "empty"))
    start_big = r.shell_start(os.path.join(work, "arc50000"))
    log("status screen")
    status_off = r.status_redraw(False)
    status_on = r.status_redraw(True)
    status_changed = r.status_redraw(True, touch=True)
    log("menu bytes")
    ours_bytes = r.shell_menu_bytes()
    mc_bytes = r.mc_menu_bytes()

    for n in (10000, 50000):
        ratio_row("2/1 file window, %d .ARJ files, vs mc" % n, window[n], mc[n], 0.5)
    for n in (10000, 50000):
        ratio_row("2/2 to the pick list, %d files, vs mc" % n, pick[n], mc[n], 0.5)
    ratio_row("start-up, 50,000 files vs empty directory", start_big, start_empty, 1.2)
    ratio_row("status redraw, Shift-F8 on vs off (10,000 members)", status_on, status_off, 1.2)
    ratio_row("bytes for one Down in the menu vs mc", ours_bytes, mc_bytes, 1.0)

    print("%-52s %-22s %6s %8s  %s" % ("measure", "Trovamat / reference", "ratio", "goal", "met"))
    for name, figures, ratio, goal, met in rows:
        print("%-52s %-22s %6s %8s  %s" % (name, figures, ratio, goal, "yes" if met else "NO"))
    print()
    print("mc as a user starts it in the directory (fresh configuration: both panels there, its")
    print("subshell); the strict mc has no subshell and its other panel on an empty directory.")
    print("%-8s %10s %10s %12s %10s %10s %10s" % ("files", "2/1 ms", "2/2 ms", "mc ms", "mc strict",
                                                 "2/1:strict", "2/2:strict"))
    for n in SIZES:
        print("%-8d %10.1f %10.1f %12.1f %10.1f %10.2f %10.2f" % (
            n, window[n], pick[n], mc[n], mc_strict[n], window[n] / mc_strict[n], pick[n] / mc_strict[n]))
    print("status redraw with Shift-F8 on after the archive changed (listed again): %.1f ms" % status_changed)
    print("start-up: empty directory %.1f ms, 50,000 files %.1f ms" % (start_empty, start_big))
    print("goals met: %s" % ("all" if all(row[4] for row in rows) else "NOT all"))


if __name__ == "__main__":
    main()
