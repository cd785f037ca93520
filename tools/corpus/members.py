"""Members of the generated archives: names, contents and times, all drawn from a seeded random
source, and the DOS date and time the ground truth records for them."""

import calendar
import os
import random
import time
from dataclasses import dataclass

# Bytes that open a format signature (ZIP 'P', ARC/HYP 1Ah, ARJ 60h, LZH '-', ZOO DCh, MD 'M',
# ELF 7Fh). Filler, plain files and junk leave them out, so that nothing but a real header can
# look like an archive.
SIGNATURE_BYTES = frozenset(b"P\x1a\x60-\xdcM\x7f")
FILLER_BYTES = bytes(b for b in range(256) if b not in SIGNATURE_BYTES)
TEXT_WORDS = ("Archiv Datei Daten Diskette Verzeichnis Programm Sicherung Text Brief Liste "
              "Zahlen Bericht Eintrag Laufwerk Version Norden Sueden Osten Westen und oder mit "
              "ohne fuer alle neue alte kleine grosse 1994 1995 42 7 Ende Anfang").split()

FIRST_TIME = calendar.timegm((1982, 1, 1, 0, 0, 0))
LAST_TIME = calendar.timegm((2029, 12, 31, 0, 0, 0))


@dataclass
class Member:
    name: str          # stored name, directories separated by '/'
    data: bytes
    mtime: int         # Unix seconds, even (DOS keeps two-second steps)

    @property
    def size(self):
        return len(self.data)


def dos_date_time(unix_seconds):
    """DOS packed date and time of a Unix time, broken down as UTC."""
    t = time.gmtime(unix_seconds)
    date = (t.tm_year - 1980) << 9 | t.tm_mon << 5 | t.tm_mday
    clock = t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec // 2
    return date, clock


def random_time(rng):
    return rng.randrange(FIRST_TIME, LAST_TIME) // 2 * 2


def filler(rng, size):
    """Random bytes without any signature byte."""
    return bytes(rng.choice(FILLER_BYTES) for _ in range(size))


def text(rng, size):
    """CP437-plain text of about `size` bytes in CR LF lines."""
    out = []
    length = 0
    while length < size:
        line = " ".join(rng.choice(TEXT_WORDS) for _ in range(rng.randrange(3, 12))) + "\r\n"
        out.append(line)
        length += len(line)
    return "".join(out).encode("ascii")[:size]


def content(rng, size):
    """Member data: mostly text (it compresses), sometimes binary filler."""
    return text(rng, size) if rng.random() < 0.7 else filler(rng, size)


EXTENSIONS = ("TXT", "DOC", "DAT", "BAS", "PAS", "C", "H", "EXE", "COM", "BAT", "CFG", "INI", "")
SYLLABLES = ("KA", "LO", "MI", "NU", "PE", "RA", "SO", "TI", "VE", "ZU", "BO", "DA", "FI", "GE")


def dos_name(rng, used, stem_letters=None):
    """A fresh 8.3 name in upper case, unique within `used`."""
    while True:
        stem = stem_letters or "".join(rng.choice(SYLLABLES) for _ in range(rng.randrange(1, 4)))
        stem = (stem + str(rng.randrange(100)))[:8]
        ext = rng.choice(EXTENSIONS)
        name = stem + ("." + ext if ext else "")
        if name not in used:
            used.add(name)
            return name


def random_members(rng, count, max_size=3000, with_dirs=True, flat_names=False):
    """`count` members with random names (some in subdirectories), contents and times."""
    used = set()
    dirs = [""]
    if with_dirs and not flat_names:
        dirs += ["SRC", "DOC", "SRC/LIB", "DATEN"][: rng.randrange(0, 5)]
    members = []
    for _ in range(count):
        folder = rng.choice(dirs)
        name = dos_name(rng, used)
        path = folder + "/" + name if folder else name
        members.append(Member(path, content(rng, rng.randrange(0, max_size)), random_time(rng)))
    return members


def numbered_members(rng, count, flat=False, max_size=600):
    """The members of a big archive: M00001.xxx ... in 100 directories (or flat)."""
    members = []
    for i in range(1, count + 1):
        name = "M%05d.%s" % (i, rng.choice(("TXT", "DAT", "DOC", "BIN")))
        if not flat:
            name = "D%02d/%s" % ((i - 1) // 100 % 100, name)
        members.append(Member(name, content(rng, rng.randrange(1, max_size)), random_time(rng)))
    return members


def write_members(folder, members):
    """Writes the members as host files below `folder` with their modification times."""
    for m in members:
        path = os.path.join(folder, m.name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(m.data)
        os.utime(path, (m.mtime, m.mtime))
