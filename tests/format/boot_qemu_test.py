#!/usr/bin/env python3
"""Boots floppies that spb wrote in qemu (software emulation) and reads the text screen from the
emulated video memory through qemu's monitor: without a system and without a hard disk the boot
sector says so; a system file is started; a hard disk is booted instead."""
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77
PKG = os.environ["TROVAM_PKG_DIR"]
SOURCE = os.environ["TROVAM_SOURCE_DIR"]


def run(*args, **kw):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT, **kw)


class Monitor:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX)
        deadline = time.time() + 10
        while True:
            try:
                self.sock.connect(path)
                break
            except OSError:
                if time.time() > deadline:
                    raise
                time.sleep(0.05)
        self.sock.settimeout(5)
        self.command("")

    def command(self, line):
        self.sock.sendall((line + "\n").encode())
        reply = b""
        while not reply.rstrip().endswith(b"(qemu)"):
            reply += self.sock.recv(65536)
        return reply.decode("latin-1")

    def screen(self):
        """The 25 rows of the text screen (CP437 0x81 shown as ü)."""
        words = [int(w, 16) for w in re.findall(r"0x([0-9a-f]{4})", self.command("xp /2000hx 0xb8000"))]
        chars = "".join("ü" if (w & 0xFF) == 0x81 else chr(w & 0xFF) if 32 <= (w & 0xFF) < 127 else " " for w in words)
        return [chars[i:i + 80].rstrip() for i in range(0, len(chars), 80)]


def boot(work, floppy, hard_disk, expected):
    """Boots and waits until every expected line stands on the screen; returns the screen."""
    monitor_path = os.path.join(work, "monitor")
    if os.path.exists(monitor_path):
        os.unlink(monitor_path)
    args = ["qemu-system-i386", "-nodefaults", "-vga", "std", "-display", "none", "-m", "16", "-no-reboot",
            "-drive", "if=floppy,format=raw,file=" + floppy, "-boot", "a",
            "-monitor", "unix:%s,server,nowait" % monitor_path]
    if hard_disk:
        args += ["-drive", "if=ide,format=raw,file=" + hard_disk]
    qemu = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        monitor = Monitor(monitor_path)
        deadline = time.time() + 60
        while True:
            rows = monitor.screen()
            if all(any(line == row.strip() for row in rows) for line in expected):
                return rows
            if time.time() > deadline:
                raise AssertionError("expected %r on the screen:\n%s" % (expected, "\n".join(rows)))
            time.sleep(0.1)
    finally:
        qemu.kill()
        qemu.wait()


def spb(work, image, *args):
    # Drive P holds the package: no program of the package runs without a drive over its directory.
    env = dict(os.environ, TROVAM_DRIVES="A=%s,%s;C=%s;P=%s" % (os.path.join(work, "a"), image, work, PKG))
    run(os.path.join(PKG, "spb"), *args, env=env, stdin=subprocess.DEVNULL, cwd=work)


def main():
    if shutil.which("qemu-system-i386") is None:
        print("skipped: qemu-system-i386 is not installed")
        return SKIP
    work = tempfile.mkdtemp(prefix="spb_boot_")
    try:
        os.mkdir(os.path.join(work, "a"))
        plain = os.path.join(work, "plain.img")
        spb(work, plain, "A", "K")
        boot(work, plain, None, ["Fehler beim Booten - Taste drücken"])

        hard_disk = os.path.join(work, "hd.img")
        run("nasm", "-f", "bin", "-o", hard_disk, os.path.join(SOURCE, "tests/format/probe_hard_disk.asm"))
        with open(hard_disk, "r+b") as f:
            f.truncate(1024 * 1024)
        boot(work, plain, hard_disk, ["Booten von Festplatte ...", "MBR OK LK"])

        system = os.path.join(work, "system.img")
        spb(work, system, "A", "7", "K")  # 720K: media F9h, data from sector 14
        io_sys = os.path.join(work, "IO.SYS")
        run("nasm", "-f", "bin", "-DMEDIA=0F9h", "-DDATA_START=14", "-o", io_sys,
            os.path.join(SOURCE, "tests/format/probe_system_file.asm"))
        run("mcopy", "-i", system, io_sys, "::IO.SYS")
        boot(work, system, None, ["SYS OK MDA"])
        print("3 passed, 0 failed")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
