#!/usr/bin/env python3
"""Runs a full-screen program on an 80x25 pseudo-terminal and times its frames.

A frame is complete when the program has written its last byte and then stays quiet for a
moment; the time of that last byte, counted from the start or from the key, is the frame's time.
The program must draw nothing on its own meanwhile (the shell runs with /NOCLOCK).

    session = PtySession(argv, cwd, env)
    ms, nbytes = session.first_frame()
    ms, nbytes = session.key(b"\\r", until=b"text the frame ends with")
    session.close()
"""

import fcntl
import os
import pty
import select
import signal
import struct
import termios
import time

QUIET_S = 0.25      # silence that ends a frame
LONGEST_S = 30.0    # a frame that takes longer counts as hung


class PtySession:
    def __init__(self, argv, cwd, env, cols=80, rows=25):
        self.start = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.chdir(cwd)
                os.execvpe(argv[0], argv, env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        self.output = bytearray()

    def _answer_queries(self, chunk):
        # Terminal queries some programs send at start: cursor position and device attributes.
        if b"\x1b[6n" in chunk:
            os.write(self.fd, b"\x1b[1;1R")
        if b"\x1b[c" in chunk or b"\x1b[0c" in chunk:
            os.write(self.fd, b"\x1b[?62;22c")

    def _frame(self, since, until=None):
        """Reads until the program is quiet (after `until` has come, when given); returns
        (ms from `since` to the last byte, bytes)."""
        last = None
        count = 0
        start = len(self.output)
        deadline = since + LONGEST_S
        while True:
            seen = until is None or until in self.output[start:]
            waiting = last is not None and seen
            wait = QUIET_S if waiting else max(0.0, deadline - time.monotonic())
            ready, _, _ = select.select([self.fd], [], [], wait)
            if not ready:
                break
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            last = time.monotonic()
            count += len(chunk)
            self.output += chunk
            self._answer_queries(chunk)
            if last > deadline:
                break
        if last is None:
            raise RuntimeError("no output")
        return (last - since) * 1000.0, count

    def first_frame(self, until=None):
        return self._frame(self.start, until)

    def key(self, keys, until=None):
        since = time.monotonic()
        os.write(self.fd, keys)
        return self._frame(since, until)

    def close(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            # Drain so that the program is not blocked on a full terminal while it ends.
            end = time.monotonic() + 2
            while time.monotonic() < end:
                ready, _, _ = select.select([self.fd], [], [], 0.05)
                if ready:
                    try:
                        if not os.read(self.fd, 65536):
                            break
                    except OSError:
                        break
                pid, _ = os.waitpid(self.pid, os.WNOHANG)
                if pid:
                    break
            else:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
        except ChildProcessError:
            pass
        os.close(self.fd)
