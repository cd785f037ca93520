#!/usr/bin/env python3
"""Builds the archive test corpus: make_corpus.py OUTDIR

  big/    one archive per format with 10,000 members (DWC: its limit of 1,800)
  sfx/    program stubs with an archive behind them, ARJ's own Linux self-extractor, and
          archives placed where the signature scan finds them or no longer does
  synth/  small archives with the oddities of each format (deleted entries, comments, ...)
  tree/   a DOS-like tree of about 3,000 files: archives of every family, some under misleading
          names, self-extractors, packed programs, plain files, junk, empty and truncated files
  MANIFEST.tsv  every file: path, role, format ("-": no archive), creator, member count (-1:
                cut short, unknown), directory entries, packer mark, notes
  MEMBERS.tsv   every member of every archive: archive, stored name, size, time (UTC), DOS date
                and time (hex) as the archive holds them

The ground truth is what the generator chose and wrote, never what a reader makes of the files.
The same CORPUS_SEED gives the same files. CORPUS_JOBS (default: up to 8) builds in parallel;
CORPUS_BIG and CORPUS_TREE shrink the corpus for a quick look."""

import os
import random
import shutil
import sys
import time
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import archivers  # noqa: E402
import handmade  # noqa: E402
from members import (Member, dos_date_time, dos_name, filler, numbered_members, random_members,  # noqa: E402
                     random_time, text)

SEED = int(os.environ.get("CORPUS_SEED", "19940506"))
BIG = int(os.environ.get("CORPUS_BIG", "10000"))
TREE_ARCHIVES = int(os.environ.get("CORPUS_TREE", "1000"))
JOBS = int(os.environ.get("CORPUS_JOBS", str(min(8, os.cpu_count() or 1))))
FILE_TIME = 788918400  # 1 January 1995: the time every generated file gets


@dataclass
class Entry:
    path: str
    role: str
    fmt: str                      # "-" when the file is no archive
    creator: str
    members: list = field(default_factory=list)
    files: int = None             # member count; -1 when cut short
    packer: str = "-"
    notes: str = ""
    lbr_dates: bool = False       # LBR keeps day numbers: dates before 1980 read as 0


def rng_for(path):
    return random.Random("%d:%s" % (SEED, path))


def write(out, path, data):
    full = os.path.join(out, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def real_archive(out, work, path, members, fmt, creator):
    """One archive by a real tool, written to `path` under `out`."""
    full = os.path.join(out, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    if fmt == "ZIP":
        archivers.build(work, members, full, archivers.make_zip, creator)
    elif fmt == "ARJ":
        archivers.build(work, members, full, archivers.make_arj, creator.split()[1:])
    elif fmt in ("ARC", "PAK"):
        archivers.build(work, members, full, archivers.make_arc, creator.split(" +")[0])
    elif fmt.startswith("LZH"):
        level, method = int(fmt[3]), creator.split()[-1]
        archivers.build(work, members, full, archivers.make_lzh, level, method)
    else:
        raise ValueError(fmt)


LZS_CHOICES = ("-lz4-", "-lz5-", "-lzs-")


def handmade_archive(fmt, members, rng):
    """Bytes of a format written by hand, with the members the reader lists and the creator text."""
    if fmt == "ZOO":
        deleted = {i for i in range(len(members)) if rng.random() < 0.1}
        comments = {i: "Kommentar zu %s" % m.name for i, m in enumerate(members) if rng.random() < 0.2}
        return handmade.zoo(members, deleted, comments), "hand-built ZOO 2.10, stored", \
            "%d deleted entries (listed)" % len(deleted) if deleted else ""
    if fmt == "DWC":
        return handmade.dwc(members), "hand-built DWC, stored", ""
    if fmt == "MD":
        return handmade.md(members), "hand-built MD, stored", ""
    if fmt == "HYP":
        return handmade.hyp(members), "hand-built HYP, stored", ""
    if fmt == "LZS":
        data, methods = handmade.larc(members, [rng.choice(LZS_CHOICES) for _ in members])
        return data, "hand-built LArc " + "/".join(sorted(set(methods))), ""
    raise ValueError(fmt)


def lbr_archive(members, rng):
    """LBR bytes and the members it lists: deleted slots are passed over."""
    deleted = {i for i in range(len(members)) if len(members) > 2 and rng.random() < 0.1}
    listed = [m for i, m in enumerate(members) if i not in deleted]
    notes = "%d deleted slots (not listed)" % len(deleted) if deleted else ""
    return handmade.lbr(members, deleted), listed, notes


def flat(fmt):
    """Formats that keep no directories."""
    return fmt in ("ARC", "PAK", "DWC", "LBR", "HYP")


# --- jobs: each builds one file and returns its entries; run in worker processes -------------

def job_archive(out, work, path, role, fmt, creator, count, prefix=b"", packer="-", notes=""):
    """An archive of `count` random members (real tool or by hand), optionally behind a stub."""
    rng = rng_for(path)
    members = random_members(rng, count, with_dirs=not flat(fmt), flat_names=flat(fmt))
    if fmt == "LBR":  # CP/M names: an extension of three letters or none
        members = [m for m in members if len(m.name.partition(".")[2]) in (0, 3)]
    return build_archive(out, work, path, role, fmt, creator, members, rng, prefix, packer, notes)


def build_archive(out, work, path, role, fmt, creator, members, rng, prefix=b"", packer="-", notes=""):
    listed, lbr_dates = members, False
    if fmt in ("ZIP", "ARJ", "ARC", "PAK") or fmt.startswith("LZH"):
        real_archive(out, work, path, members, fmt, creator)
        if fmt == "PAK":
            with open(os.path.join(out, path), "ab") as f:
                f.write(handmade.pak_records("Archivkommentar", {1: "Kommentar zur ersten Datei"}))
    elif fmt == "LBR":
        data, listed, extra = lbr_archive(members, rng)
        write(out, path, data)
        creator, notes, lbr_dates = "hand-built LBR", (notes + " " + extra).strip(), True
    else:
        data, creator, extra = handmade_archive(fmt, members, rng)
        write(out, path, data)
        notes = (notes + " " + extra).strip()
    if prefix:
        full = os.path.join(out, path)
        with open(full, "rb") as f:
            data = f.read()
        write(out, path, prefix + data)
        if fmt == "ZIP" and "zip -A" in notes:
            archivers.run(["zip", "-q", "-A", full], out)
    return [Entry(path, role, fmt, creator, listed, packer=packer, notes=notes, lbr_dates=lbr_dates)]


def job_big(out, work, path, fmt, creator, count):
    rng = rng_for("big")  # the same members for every format that keeps directories
    members = numbered_members(rng, count, flat=flat(fmt), max_size=400 if fmt == "LBR" else 600)
    return build_archive(out, work, path, "big", fmt, creator, members, rng)


def job_arj_linux_sfx(out, work, path):
    """ARJ's own self-extractor for Linux: an ELF program with the archive behind its image."""
    rng = rng_for(path)
    members = random_members(rng, 12)
    full = os.path.join(out, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    archivers.build(work, members, full, archivers.make_arj, ["-je", "-m1"])
    return [Entry(path, "sfx", "ARJ", "arj -je (Linux ELF self-extractor)", members)]


def job_plain(out, work, path, kind):
    """A file that is no archive: text, a program or data, free of signature bytes."""
    rng = rng_for(path)
    size = rng.choice((rng.randrange(0, 2000), rng.randrange(2000, 40000)))
    if kind == "text":
        data, creator = text(rng, size), "text"
    elif kind == "exe":
        data, creator = handmade.mz_stub(rng, max(size, 600)), "MZ program"
    elif kind == "com":
        data, creator = handmade.com_stub(rng, max(size, 100)), "COM program"
    else:
        data, creator = filler(rng, size), "binary data"
    write(out, path, data)
    return [Entry(path, "other", "-", creator, files=0)]


def job_bytes(out, work, path, role, fmt, creator, data, packer="-", notes=""):
    write(out, path, data)
    return [Entry(path, role, fmt, creator, files=0, packer=packer, notes=notes)]


def run_job(job):
    func, args, out = job
    work = os.path.join(out, ".work", str(os.getpid()))
    os.makedirs(work, exist_ok=True)
    return globals()[func](out, work, *args)


# --- the plan ---------------------------------------------------------------------------------

def big_jobs():
    jobs = [("job_big", ("big/BIG.ZIP", "ZIP", "zip -X", BIG)),
            ("job_big", ("big/BIG.ARJ", "ARJ", "arj -m1 -2d", BIG)),
            ("job_big", ("big/BIG.ARC", "ARC", "arc a", BIG)),
            ("job_big", ("big/BIG.LZS", "LZS", "", BIG)),
            ("job_big", ("big/BIG.ZOO", "ZOO", "", BIG)),
            ("job_big", ("big/BIG.LBR", "LBR", "", BIG)),
            ("job_big", ("big/BIG.MD", "MD", "", BIG)),
            ("job_big", ("big/BIG.HYP", "HYP", "", BIG)),
            ("job_big", ("big/BIG.DWC", "DWC", "", min(BIG, 1800)))]
    jobs += [("job_big", ("big/BIG%d.LZH" % level, "LZH%d" % level, "jlha lh5", BIG)) for level in (0, 1, 2)]
    return jobs


def sfx_jobs():
    rng = rng_for("sfx")
    mz = lambda size, mark=None, image=None: handmade.mz_stub(rng, size, mark, image)  # noqa: E731
    com = lambda size: handmade.com_stub(rng, size)  # noqa: E731
    a = "job_archive"
    return [
        (a, ("sfx/ZIPSFX.EXE", "sfx", "ZIP", "zip -X", 20, mz(6000), "-", "MZ stub 6000 B, zip -A")),
        (a, ("sfx/ZIPRAW.EXE", "sfx", "ZIP", "zip -X", 20, mz(6000), "-", "MZ stub 6000 B, offsets not adjusted")),
        (a, ("sfx/ARJSFX.EXE", "sfx", "ARJ", "arj -m1 -2d", 20, mz(7000))),
        (a, ("sfx/LZHSFX.EXE", "sfx", "LZH1", "jlha lh5", 20, mz(6000))),
        (a, ("sfx/LZH2SFX.EXE", "sfx", "LZH2", "jlha lh5", 20, mz(9000))),
        (a, ("sfx/LZHSFX.COM", "sfx", "LZH0", "jlha lh5", 20, com(3500))),
        (a, ("sfx/ARCSFX.COM", "sfx", "ARC", "arc a", 20, com(3500))),
        (a, ("sfx/HYPSFX.EXE", "sfx", "HYP", "", 10, mz(5000))),
        (a, ("sfx/LZSSFX.COM", "sfx", "LZS", "", 10, com(2500))),
        (a, ("sfx/PACKED.EXE", "sfx", "ARJ", "arj -m1 -2d", 10, mz(4000, "LZExe"), "LZExe", "stub packed by LZExe")),
        (a, ("sfx/NEAR.EXE", "sfx", "ZIP", "zip -X", 10, mz(20000), "-", "archive at 20,000: inside the scan")),
        (a, ("sfx/FAR.EXE", "sfx", "ZIP", "zip -X", 10, mz(20600), "-",
             "ZIP at 20,600 behind the program image: beyond the first 20 KB, found from the image end")),
        (a, ("sfx/LOST.EXE", "sfx", "ZIP", "zip -X", 10, mz(20600, image=4000), "-",
             "ZIP at 20,600 behind overlay data: beyond the scan and not at the image end, found from its end record")),
        (a, ("sfx/ZOOSTUB.EXE", "sfx-far", "ZOO", "", 10, mz(3000), "-", "ZOO is known at offset 0 only")),
        (a, ("sfx/MDSTUB.EXE", "sfx-far", "MD", "", 10, mz(3000), "-", "MD is known at offset 0 only")),
        ("job_arj_linux_sfx", ("sfx/ARJLNX.EXE",)),
    ]


def unreachable(entries):
    """An archive the reader cannot find (out of the signature scan's reach, or a library that is
    known by its extension alone under another name) makes no archive of its file."""
    for e in entries:
        if e.role in ("sfx-far", "misnamed"):
            e.creator = ("MZ stub + " if e.role == "sfx-far" else "") + e.creator
            e.fmt, e.members, e.files = "-", [], 0
    return entries


def synth_jobs():
    a = "job_archive"
    rng = rng_for("synth")
    dwc_over = handmade.dwc(random_members(rng, 3, flat_names=True), count_in_trailer=1801)
    return [
        (a, ("synth/SYNTH.ZOO", "synth", "ZOO", "", 25)),
        (a, ("synth/SYNTH.DWC", "synth", "DWC", "", 12)),
        (a, ("synth/EMPTY.DWC", "synth", "DWC", "", 0, b"", "-", "no entries")),
        ("job_bytes", ("synth/OVER.DWC", "synth", "DWC", "hand-built DWC", dwc_over, "-",
                       "trailer counts 1801 entries: refused, empty listing")),
        (a, ("synth/SYNTH.MD", "synth", "MD", "", 12)),
        (a, ("synth/SYNTH.LBR", "synth", "LBR", "", 16)),
        (a, ("synth/SYNTH.HYP", "synth", "HYP", "", 12)),
        (a, ("synth/MIXED.LZS", "synth", "LZS", "", 20)),
        (a, ("synth/COMMENT.PAK", "synth", "PAK", "arc as + PAK records", 6, b"", "-", "archive and file comment")),
        (a, ("synth/GARBLED.ARJ", "synth", "ARJ", "arj -m1 -2d -gGEHEIM", 6, b"", "-", "password-protected")),
        (a, ("synth/UNIX.ARJ", "synth", "ARJ", "arj -m2", 8, b"", "-", "host OS Unix: Unix times")),
        (a, ("synth/STORED.ARJ", "synth", "ARJ", "arj -m0 -2d", 8)),
        (a, ("synth/DESCR.ZIP", "synth", "ZIP", "bsdtar --format zip", 8, b"", "-", "data descriptors")),
    ]


# What the tree's archives are made with: (weight, format, creator).
TREE_KINDS = [
    (12, "ZIP", "zip -X"), (4, "ZIP", "zip -X -0"), (5, "ZIP", "7z a -tzip"), (5, "ZIP", "bsdtar --format zip"),
    (4, "ARJ", "arj -m0 -2d"), (5, "ARJ", "arj -m1 -2d"), (3, "ARJ", "arj -m2 -2d"), (3, "ARJ", "arj -m3 -2d"),
    (3, "ARJ", "arj -m4 -2d"), (2, "ARJ", "arj -m1"),
    (7, "ARC", "arc a"), (5, "ARC", "arc as"), (3, "PAK", "arc as + PAK records"),
    (2, "LZH0", "jlha lh0"), (2, "LZH0", "jlha lh5"), (3, "LZH1", "jlha lh5"), (2, "LZH1", "jlha lh6"),
    (2, "LZH1", "jlha lh7"), (2, "LZH2", "jlha lh5"), (2, "LZH2", "jlha lh7"),
    (4, "LZS", ""), (5, "ZOO", ""), (4, "DWC", ""), (3, "MD", ""), (4, "LBR", ""), (3, "HYP", ""),
]
ARCHIVE_EXT = {"ZIP": "ZIP", "ARJ": "ARJ", "ARC": "ARC", "PAK": "PAK", "LZH0": "LZH", "LZH1": "LZH",
               "LZH2": "LZH", "LZS": "LZS", "ZOO": "ZOO", "DWC": "DWC", "MD": "MD", "LBR": "LBR", "HYP": "HYP"}
MISLEADING_EXT = ("DAT", "BIN", "OLD", "$$$", "", "TXT", "ZIP", "ARJ", "LZH")
TOP_DIRS = ("ARCHIV", "BACKUP", "DOWNLOAD", "MAILBOX", "PROJEKTE", "SPIELE", "TEXTE", "TOOLS")
SUB_NAMES = ("ALT", "NEU", "1994", "1995", "DOS", "WIN", "GRAFIK", "MUSIK", "BRIEFE", "QUELLEN",
             "FIRMA", "PRIVAT", "UPLOAD", "INBOX", "SAVE", "LIB", "BIN", "DOCS", "TMP", "EXTRA")


def tree_dirs(rng):
    dirs = ["tree/" + d for d in TOP_DIRS]
    for _ in range(140):
        parent = rng.choice(dirs)
        if parent.count("/") < 4:
            child = parent + "/" + rng.choice(SUB_NAMES)
            if child not in dirs:
                dirs.append(child)
    return dirs


def tree_jobs():
    rng = rng_for("tree")
    dirs = tree_dirs(rng)
    used = {d: set() for d in dirs}
    weights = [k[0] for k in TREE_KINDS]

    def place(stem_ext, folder=None):
        folder = folder or rng.choice(dirs)
        stem, ext = stem_ext
        name = stem + ("." + ext if ext else "")
        n = 0
        while name in used[folder]:
            n += 1
            name = (stem[:6] + "%02d" % n) + ("." + ext if ext else "")
        used[folder].add(name)
        return folder + "/" + name

    def stem():
        return dos_name(rng, set()).split(".")[0]

    jobs = []
    for i in range(TREE_ARCHIVES):
        _, fmt, creator = rng.choices(TREE_KINDS, weights)[0]
        count = rng.choice((1, 2, 3, 5, 8, 12, 20, 25))
        notes = ""
        ext = ARCHIVE_EXT[fmt]
        if fmt not in ("DWC", "LBR") and rng.random() < 0.08:
            ext = rng.choice([e for e in MISLEADING_EXT if e != ext])
            notes = "misleading extension"
        jobs.append(("job_archive", (place((stem(), ext)), "tree", fmt, creator, count, b"", "-", notes)))
    # Libraries known by their extension alone are no archives under another name.
    for fmt in ("LBR", "DWC"):
        jobs.append(("job_archive", (place((stem(), "DAT")), "misnamed", fmt, "", 4, b"", "-",
                                     "%s under .DAT: known by its extension alone" % fmt)))
    # Self-extractors: a program stub, then the archive.
    sfx_kinds = [("ZIP", "zip -X"), ("ARJ", "arj -m1 -2d"), ("LZH0", "jlha lh5"), ("LZH1", "jlha lh5"),
                 ("ARC", "arc a"), ("HYP", "")]
    for i in range(75):
        fmt, creator = rng.choice(sfx_kinds)
        if rng.random() < 0.7:
            prefix, ext = handmade.mz_stub(rng, rng.randrange(2000, 16000)), "EXE"
        else:
            prefix, ext = handmade.com_stub(rng, rng.randrange(1000, 12000)), "COM"
        mark = "LZExe" if i % 25 == 0 else "-"
        if mark != "-":
            prefix, ext = handmade.mz_stub(rng, 5000, mark), "EXE"
        notes = "program stub of %d B%s" % (len(prefix), ", zip -A" if fmt == "ZIP" and i % 2 else "")
        jobs.append(("job_archive", (place((stem(), ext)), "tree-sfx", fmt, creator, rng.randrange(1, 15),
                                     prefix, mark, notes)))
    # Plain files.
    kinds = [("text", ("TXT", "DOC", "BAT", "C", "PAS", "INI", "ME")), ("exe", ("EXE",)), ("com", ("COM",)),
             ("data", ("DAT", "BIN", "DBF", "PCX", "OVL"))]
    for _ in range(1880):
        kind, exts = rng.choices(kinds, (55, 15, 5, 25))[0]
        jobs.append(("job_plain", (place((stem(), rng.choice(exts))), kind)))
    # Junk under archive names, empty and too short files, packed programs.
    for i in range(20):
        ext = ("ZIP", "ARJ", "LZH", "ARC", "ZOO", "PAK", "HYP", "MD", "EXE", "COM")[i % 10]
        jobs.append(("job_bytes", (place(("JUNK%02d" % i, ext)), "decoy", "-", "random bytes",
                                   filler(rng, rng.randrange(30, 6000)), "-", "archive extension, no archive")))
    for ext in ("LBR", "DWC"):
        jobs.append(("job_bytes", (place(("JUNK", ext)), "decoy", ext, "random bytes", filler(rng, 3000), "-",
                                   "known by its extension, empty listing")))
    for i, ext in enumerate(("ZIP", "ARJ", "LZH", "ZOO", "EXE")):
        jobs.append(("job_bytes", (place(("EMPTY%d" % i, ext)), "decoy", "-", "empty file", b"")))
    for kind in ("PKLite", "PKLite", "PKLite", "LZExe", "LZExe", "Diet", "Diet"):
        jobs.append(("job_bytes", (place((stem(), "EXE")), "packed", "-", "MZ program, %s mark" % kind,
                                   handmade.mz_stub(rng, rng.randrange(2000, 30000), kind), kind,
                                   "packed program, no archive")))
    return jobs, rng


def cut_copies(out, entries, rng):
    """Decoys made from finished archives: truncated copies (recognised, listing cut short) and
    copies of their first 25 bytes (too short for any archive)."""
    candidates = sorted((e for e in entries if e.role == "tree" and e.fmt in ("ZIP", "ARJ", "LZH2")
                         and not e.notes and os.path.getsize(os.path.join(out, e.path)) > 400),
                        key=lambda e: e.path)
    picked = rng.sample(candidates, min(12, len(candidates)))
    made = []
    for i, source in enumerate(picked):
        with open(os.path.join(out, source.path), "rb") as f:
            data = f.read()
        folder = os.path.dirname(source.path)
        ext = source.path.rsplit(".", 1)[-1]
        if i < 10:
            path = "%s/TRUNC%02d.%s" % (folder, i, ext)
            write(out, path, data[:len(data) // 2])
            made.append(Entry(path, "decoy", source.fmt, "first half of " + source.path, files=-1,
                              notes="truncated"))
        else:
            path = "%s/SHORT%02d.%s" % (folder, i, ext)
            write(out, path, data[:25])
            made.append(Entry(path, "decoy", "-", "first 25 bytes of " + source.path, files=0,
                              notes="shorter than 26 bytes"))
    return made


def member_rows(e):
    rows = []
    for m in e.members:
        date, clock = dos_date_time(m.mtime)
        if e.lbr_dates:
            date = handmade.lbr_date(m.mtime)
        stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(m.mtime))
        rows.append("%s\t%s\t%d\t%s\t%04x\t%04x" % (e.path, m.name, m.size, stamp, date, clock))
    return rows


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_corpus.py OUTDIR")
    out = os.path.abspath(sys.argv[1])
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    tree, tree_rng = tree_jobs()
    plan = big_jobs() + sfx_jobs() + synth_jobs() + tree
    entries = []
    with ProcessPoolExecutor(JOBS) as pool:
        for result in pool.map(run_job, [(f, args, out) for f, args in plan], chunksize=4):
            entries += result
    entries = unreachable(entries)
    entries += cut_copies(out, entries, tree_rng)
    shutil.rmtree(os.path.join(out, ".work"))
    entries.sort(key=lambda e: e.path)

    with open(os.path.join(out, "MANIFEST.tsv"), "w") as f:
        f.write("path\trole\tformat\tcreator\tfiles\tdirs\tpacker\tnotes\n")
        for e in entries:
            files = len(e.members) if e.files is None else e.files
            f.write("\t".join((e.path, e.role, e.fmt, e.creator or "-", str(files), "0", e.packer, e.notes)) + "\n")
    with open(os.path.join(out, "MEMBERS.tsv"), "w") as f:
        f.write("archive\tmember\tsize\tmtime_utc\tdos_date\tdos_time\n")
        for e in entries:
            for row in member_rows(e):
                f.write(row + "\n")
    for root, dirs, files in os.walk(out):
        for name in files + dirs:
            os.utime(os.path.join(root, name), (FILE_TIME, FILE_TIME))


if __name__ == "__main__":
    main()
