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
    """One measurement of each kind, in a fresh process."""

    def __init__(self, pkg, work):
        self.pkg, self.work = pkg, work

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
        return dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                    HOME=os.path.join(self.work, "mchome"), SHELL="/bin/bash")

    def shell(self, cwd, switches=()):
        return PtySession([os.path.join(self.pkg, "trovam"), "/NOCLOCK"] + list(switches), cwd, self.shell_env())

    def mc_start(self, d, strict=False):
        """mc started in a directory with a fresh configuration: both panels there and its
        subshell, as a user starts it; strictly: no subshell, the other panel on an empty one."""
        shutil.rmtree(os.path.join(self.work, "mchome"), ignore_errors=True)
        os.makedirs(os.path.join(self.work, "mchome"))
        argv = ["mc", "-u", d, os.path.join(self.work, "empty")] if strict else ["mc"]
        s = PtySession(argv, d, self.mc_env())
        ms, _ = s.first_frame()
        s.close()
        return ms

    def shell_start(self, cwd):
        s = self.shell(cwd)
        ms, _ = s.first_frame()
        s.close()
        return ms

    def file_window(self, n):
        """2/1: Enter in the menu to the window on the archive directory."""
        write_cnf(self.work, "C:\\ARC%d" % n, "NAMENLOS")
        s = self.shell(os.path.join(self.work, "empty"))
        s.first_frame()
        ms, _ = s.key(ENTER, until=b"A00000.ARJ")
        s.close()
        return ms

    def pick_list(self, n):
        """2/2: F10 on the directory in the directory window, to the pick list of its files."""
        write_cnf(self.work, "C:\\EMPTY", "NAMENLOS")
        dirs = sorted(e for e in os.listdir(self.work)
                      if os.path.isdir(os.path.join(self.work, e)) and not e.startswith("."))
        s = self.shell(self.work)
        s.first_frame()
        s.key(DOWN)
        s.key(ENTER)
        for _ in range(dirs.index("arc%d" % n)):
            s.key(RIGHT)
        ms, _ = s.key(F10, until=b"A00000.ARJ")
        s.close()
        return ms

    def status_redraw(self, compression, touch=False):
        """F7 (the subdirectory switch) redraws the status screen; the median of sixty (five
        when the archive is changed before each, which makes each a listing through ARJ)."""
        write_cnf(self.work, "C:\\BIG", "BIG")
        big = os.path.join(self.work, "big", "BIG.ARJ")
        s = self.shell(os.path.join(self.work, "empty"), ["/K"] if compression else [])
        s.first_frame()
        values = []
        for _ in range(5 if touch else 60):
            if touch:
                os.utime(big)
            values.append(s.key(F7)[0])
        s.close()
        return statistics.median(values)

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


def measure(runner, mc_runner, runs):
    """Medians of every measure; the runs take turns, so that the load of a shared machine falls
    on the shell and on mc alike."""
    samples = {}

    def add(key, value):
        samples.setdefault(key, []).append(value)

    for run in range(runs):
        log("run %d of %d" % (run + 1, runs))
        for n in SIZES:
            d = os.path.join(runner.work, "arc%d" % n)
            add(("mc", n), mc_runner.mc_start(d))
            add(("window", n), runner.file_window(n))
            add(("mc strict", n), mc_runner.mc_start(d, strict=True))
            add(("pick", n), runner.pick_list(n))
        for _ in range(3):  # quick, and the ratio of two short times wants more of them
            add("start empty", runner.shell_start(os.path.join(runner.work, "empty")))
            add("start big", runner.shell_start(os.path.join(runner.work, "arc50000")))
        add("status off", runner.status_redraw(False))
        add("status on", runner.status_redraw(True))
    add("status changed", runner.status_redraw(True, touch=True))
    add("menu bytes", runner.shell_menu_bytes())
    add("mc menu bytes", mc_runner.mc_menu_bytes())
    return {key: statistics.median(values) for key, values in samples.items()}


GOALS = [  # name, ours, reference, goal
    ("2/1 file window, 10,000 .ARJ files, vs mc", ("window", 10000), ("mc", 10000), 0.5),
    ("2/1 file window, 50,000 .ARJ files, vs mc", ("window", 50000), ("mc", 50000), 0.5),
    ("2/2 to the pick list, 10,000 files, vs mc", ("pick", 10000), ("mc", 10000), 0.5),
    ("2/2 to the pick list, 50,000 files, vs mc", ("pick", 50000), ("mc", 50000), 0.5),
    ("start-up, 50,000 files vs empty directory", "start big", "start empty", 1.2),
    ("status redraw, Shift-F8 on vs off (10,000 members)", "status on", "status off", 1.2),
    ("bytes for one Down in the menu vs mc's", "menu bytes", "mc menu bytes", 1.0),
]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pkg", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--before", help="an earlier package, measured the same way for comparison")
    args = parser.parse_args()
    pkg = os.path.abspath(args.pkg)
    work = os.path.abspath(args.work)
    for tool in ("mc", "arj"):
        if shutil.which(tool) is None:
            sys.exit("%s is not installed (bash tools/deps.sh)" % tool)
    make_fixtures(work, pkg)
    mc_runner = Runner(pkg, work)
    now = measure(Runner(pkg, work), mc_runner, args.runs)
    before = measure(Runner(os.path.abspath(args.before), work), mc_runner, args.runs) if args.before else None

    def figure(value, unit):
        return ("%.0f" % value) if unit == "bytes" else ("%.1f" % value)

    print("%-52s %-24s %6s %8s %5s%s" % ("measure", "Trovamat / reference", "ratio", "goal", "met",
                                        "   before" if before else ""))
    met_all = True
    for name, ours, theirs, goal in GOALS:
        unit = "bytes" if "bytes" in name else "ms"
        ratio = now[ours] / now[theirs]
        met = ratio <= goal
        met_all = met_all and met
        figures = "%s / %s %s" % (figure(now[ours], unit), figure(now[theirs], unit), unit)
        extra = "   %.2f" % (before[ours] / before[theirs]) if before else ""
        print("%-52s %-24s %6.2f %8s %5s%s" % (name, figures, ratio, "<= %.2f" % goal, "yes" if met else "NO", extra))
    print()
    print("mc as a user starts it in the directory (fresh configuration: both panels there, its")
    print("subshell); the strict mc has no subshell and its other panel on an empty directory.")
    print("%-8s %9s %9s %9s %10s %11s %11s" % ("files", "2/1 ms", "2/2 ms", "mc ms", "mc strict", "2/1:strict",
                                               "2/2:strict"))
    for n in SIZES:
        w, p, m, ms = now[("window", n)], now[("pick", n)], now[("mc", n)], now[("mc strict", n)]
        print("%-8d %9.1f %9.1f %9.1f %10.1f %11.2f %11.2f" % (n, w, p, m, ms, w / ms, p / ms))
    print("start-up: empty directory %.1f ms, 50,000 files %.1f ms" % (now["start empty"], now["start big"]))
    print("status redraw with Shift-F8: %.2f ms while the archive is unchanged, %.1f ms after each change"
          % (now["status on"], now["status changed"]))
    print("goals met: %s" % ("all" if met_all else "NOT all"))


if __name__ == "__main__":
    main()
