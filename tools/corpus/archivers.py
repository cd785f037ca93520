"""Archives made by the real archivers of the machine (zip, 7z, bsdtar, arj, arc, jlha), always
from host files whose names, contents and times the generator chose; with TZ=UTC0 the DOS times
the tools store are the UTC times the ground truth records."""

import os
import shutil
import struct
import subprocess
import zlib

from members import dos_date_time, write_members

ENV = dict(os.environ, TZ="UTC0", LC_ALL="C")


def run(cmd, cwd, stdin=None):
    result = subprocess.run(cmd, cwd=cwd, env=ENV, input=stdin, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    if result.returncode != 0:
        raise RuntimeError("%s failed in %s: %s" % (" ".join(cmd), cwd, result.stderr.decode(errors="replace")))


def names_of(members):
    return [m.name for m in members]


def make_zip(src, members, out, creator):
    names = names_of(members)
    listing = ("\n".join(names) + "\n").encode()
    if creator == "zip -X":
        run(["zip", "-q", "-X", "-D", out, "-@"], src, listing)
    elif creator == "zip -X -0":
        run(["zip", "-q", "-X", "-D", "-0", out, "-@"], src, listing)
    elif creator == "7z a -tzip":
        run(["7z", "a", "-tzip", "-bd", "-y", out] + names, src)
    elif creator == "bsdtar --format zip":
        run(["bsdtar", "--format", "zip", "-cf", out] + names, src)
        rewrite(out, steady_zip_times)
    else:
        raise ValueError(creator)


def steady_zip_times(data):
    """bsdtar's extended-time fields carry the access and creation times of the host files,
    which the clock sets: both become the modification time. Found through the central
    directory (local headers with data descriptors do not tell where their data end)."""
    end = data.rfind(b"PK\x05\x06")
    count, _, at = struct.unpack_from("<HII", data, end + 10)
    for _ in range(count):
        n, e, k = struct.unpack_from("<HHH", data, at + 28)
        local = struct.unpack_from("<I", data, at + 42)[0]
        steady_extended_time(data, at + 46 + n, e)
        ln, le = struct.unpack_from("<HH", data, local + 26)
        steady_extended_time(data, local + 30 + ln, le)
        at += 46 + n + e + k
    return bytes(data)


def steady_extended_time(data, at, length):
    end = at + length
    while at + 4 <= end:
        tag, size = struct.unpack_from("<HH", data, at)
        if tag == 0x5455 and size >= 5:
            flags, stamps = data[at + 4], data[at + 5:at + 4 + size]
            times = [stamps[i:i + 4] for i in range(0, len(stamps) - 3, 4)]
            if flags & 1 and times:
                data[at + 5:at + 5 + 4 * len(times)] = times[0] * len(times)
        at += 4 + size


def make_arj(src, members, out, options):
    """arj with `options` (e.g. ["-m1", "-2d"]); the times ARJ takes from the clock are then
    set to the members' own, so that the same members give the same bytes."""
    listfile = os.path.join(src, "..", os.path.basename(out) + ".lst")
    with open(listfile, "w") as f:
        f.write("\n".join(names_of(members)) + "\n")
    run(["arj", "a", "-y"] + options + [out, "!" + os.path.abspath(listfile)], src)
    os.remove(listfile)
    newest = max(m.mtime for m in members) if members else 0
    rewrite(out, lambda data: steady_arj(data, newest))


def rewrite(path, change):
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        f.seek(0)
        f.write(change(data))


def arj_start(data):
    """Offset of the main header: the first header id whose header CRC holds (a self-extractor
    has its program in front)."""
    pos = data.find(b"\x60\xea")
    while pos >= 0:
        size = struct.unpack_from("<H", data, pos + 2)[0]
        if 0 < size <= 2600 and pos + 8 + size <= len(data) and \
                zlib.crc32(bytes(data[pos + 4:pos + 4 + size])) == struct.unpack_from("<I", data, pos + 4 + size)[0]:
            return pos
        pos = data.find(b"\x60\xea", pos + 1)
    raise ValueError("no ARJ header")


def steady_arj(data, newest):
    """Replaces what ARJ takes from the clock (archive created and changed in the main header,
    the member's creation time in every file header) and the random garbling modifier of
    members that are not garbled, and renews the header CRCs. Garbled archives keep theirs,
    so they alone differ from run to run."""
    pos = arj_start(data)
    while pos + 4 <= len(data) and data[pos:pos + 2] == b"\x60\xea":
        size = struct.unpack_from("<H", data, pos + 2)[0]
        if size == 0:
            break
        h = pos + 4
        first_size, host_os, flags, file_type = data[h], data[h + 3], data[h + 4], data[h + 6]
        if not flags & 1:  # a garbled member needs its modifier
            data[h + 7] = 0
        if file_type == 2:
            stamp = newest if host_os == 2 else dos_stamp(newest)
            struct.pack_into("<II", data, h + 8, stamp, stamp)
            packed = 0
        else:
            modified = data[h + 8:h + 12]
            if first_size >= 42:
                data[h + 34:h + 38] = modified
                data[h + 38:h + 42] = modified
            packed = struct.unpack_from("<I", data, h + 12)[0]
        struct.pack_into("<I", data, h + size, zlib.crc32(bytes(data[h:h + size])))
        pos = h + size + 4
        while True:  # extended headers
            ext = struct.unpack_from("<H", data, pos)[0]
            pos += 2
            if ext == 0:
                break
            pos += ext + 4
        pos += packed
    return bytes(data)


def dos_stamp(unix_seconds):
    date, clock = dos_date_time(unix_seconds)
    return date << 16 | clock


def make_arc(src, members, out, creator):
    """arc keeps no directories: every member lies in `src` itself. It looks through its
    directory for every file it adds, so big archives are added a hundred files at a time."""
    command = {"arc a": "a", "arc as": "as"}[creator]
    names = names_of(members)
    if len(names) <= 200:
        run(["arc", command, out] + names, src)
    else:
        for start in range(0, len(names), 100):
            part = os.path.join(os.path.dirname(src), "part%d" % start)
            os.makedirs(part)
            for name in names[start:start + 100]:
                os.rename(os.path.join(src, name), os.path.join(part, name))
            run(["arc", command, out] + names[start:start + 100], part)
            shutil.rmtree(part)
    os.chmod(out, 0o644)
    rewrite(out, steady_arc_names)


def steady_arc_names(data):
    """arc leaves whatever its memory held behind the NUL of each 13-byte name: zeros instead."""
    pos = 0
    while pos + 2 <= len(data) and data[pos] == 0x1A and data[pos + 1] != 0:
        name = data[pos + 2:pos + 15]
        cut = name.find(0)
        if cut >= 0:
            data[pos + 2 + cut:pos + 15] = bytes(13 - cut)
        packed = struct.unpack_from("<I", data, pos + 15)[0]
        pos += (27 if data[pos + 1] == 1 else 29) + packed
    return bytes(data)


def make_lzh(src, members, out, level, method):
    """jlha with header level 0, 1 or 2 and method lh0 (stored), lh5, lh6 or lh7."""
    option = "z" if method == "lh0" else "o" + method[-1]
    run(["jlha", "a%dq%s" % (level, option), out] + names_of(members), src)


# The extension each tool wants: given another (or none), it adds its own.
TOOL_EXTENSIONS = {make_zip: "ZIP", make_arj: "ARJ", make_arc: "ARC", make_lzh: "LZH"}


def build(work, members, out, maker, *args):
    """Writes the members as host files into a fresh folder under `work`, runs the maker there
    and moves the archive to `out`."""
    src = os.path.join(work, "src")
    shutil.rmtree(src, ignore_errors=True)
    os.makedirs(src)
    write_members(src, members)
    made = os.path.join(work, "NEW." + TOOL_EXTENSIONS[maker])
    maker(src, members, made, *args)
    os.replace(made, out)
    shutil.rmtree(src)
