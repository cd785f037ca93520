"""Archives written byte by byte from the documented layouts, for the formats no tool on the
machine writes (ZOO, DWC, MD, LBR, HYP, LArc's LZS, PAK's extended records), and the program
stubs of self-extracting files. Every member is stored (or, for LZS, encoded) for real, so a
real extractor gets the data back."""

import struct
import zlib

from members import dos_date_time, filler


def crc16(data, crc=0):
    """CRC-16 as ARC, LHarc and ZOO use it (polynomial A001h, reflected)."""
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def crc16_ccitt(data):
    """CRC-16/XMODEM, the CRC of LBR members (over their data, without the padding)."""
    crc = 0
    for b in data:
        crc ^= b << 8
        for _ in range(8):
            crc = (crc << 1 ^ 0x1021) & 0xFFFF if crc & 0x8000 else crc << 1 & 0xFFFF
    return crc


def dos_stamp(m):
    date, clock = dos_date_time(m.mtime)
    return date, clock


def base_name(name):
    return name.rsplit("/", 1)[-1]


def dir_name(name):
    return name.rsplit("/", 1)[0] if "/" in name else ""


# ZOO 2.x: archive header, then a chain of directory entries each followed by its data; the
# chain ends at an entry whose next offset is 0.
ZOO_TAG = 0xFDC4A7DC


def zoo(members, deleted=(), comments=None):
    """`deleted`: indexes of members marked deleted; `comments`: index -> comment text."""
    comments = comments or {}
    out = bytearray(b"ZOO 2.10 Archive.\x1a".ljust(20, b"\0"))
    out += struct.pack("<IiiBBBIHB", ZOO_TAG, 42, -42, 2, 0, 1, 0, 0, 0)
    assert len(out) == 42
    for i, m in enumerate(members):
        name, folder = base_name(m.name), dir_name(m.name)
        short = name.lower().encode()
        long_name = name.encode() + b"\0"
        dirs = folder.encode() + b"\0" if folder else b""
        variable = bytes([len(long_name), len(dirs)]) + long_name + dirs + struct.pack("<H", 0)
        variable += b"\0\0\0" + b"\0\0" + b"\0\0"  # attributes, version flag, version number
        start = len(out)
        data_at = start + 56 + len(variable)
        comment = comments.get(i, "").encode()
        comment_at = data_at + m.size if comment else 0
        next_at = data_at + m.size + len(comment)
        date, clock = dos_stamp(m)
        entry = struct.pack("<IBBIIHHHIIBBBBIH13sHB", ZOO_TAG, 2, 0, next_at, data_at, date, clock,
                            crc16(m.data), m.size, m.size, 1, 0, 1 if i in deleted else 0, 0,
                            comment_at, len(comment), short, len(variable), 0x7F)
        entry += b"\0\0"  # entry CRC, filled in below
        crc = crc16(entry + variable)
        out += entry[:-2] + struct.pack("<H", crc) + variable + m.data + comment
    out += struct.pack("<IBB", ZOO_TAG, 2, 0) + bytes(50)  # the end of the chain: next = 0
    return bytes(out)


def dwc(members, count_in_trailer=None):
    """DWC: the data, then the directory of 34-byte entries, then the 27-byte trailer."""
    out = bytearray()
    positions = []
    for m in members:
        positions.append(len(out))
        out += m.data
    for m, pos in zip(members, positions):
        out += struct.pack("<13sIiIIBBBH", base_name(m.name).encode(), m.size, m.mtime, m.size, pos,
                           0x02, 0, 0, crc16(m.data))
    count = len(members) if count_in_trailer is None else count_in_trailer
    out += struct.pack("<HB13siI3s", 27, 34, b"", 0, count, b"DWC")
    return bytes(out)


def md(members):
    """MD: 122-byte headers, each followed by its member's data."""
    out = bytearray()
    for m in members:
        name, folder = base_name(m.name), dir_name(m.name)
        date, clock = dos_stamp(m)
        folder_text = (folder.replace("/", "\\") + "\\").encode() if folder else b""
        header = struct.pack("<4sHH16sBIIBBIH", b"MDmd", 1, 122, b"", 0, m.size, m.size, 0x20, 0,
                             date << 16 | clock, crc16(m.data))
        header += bytes([len(name)]) + name.encode().ljust(12, b"\0")
        header += bytes([len(folder_text)]) + folder_text.ljust(67, b"\0")
        assert len(header) == 122
        out += header + m.data
    return bytes(out)


def lbr_day(unix_seconds):
    """Day number of the LBR date fields: day 1 is 1 January 1978."""
    return (unix_seconds - 252460800) // 86400 + 1


def lbr(members, deleted=()):
    """LBR: 32-byte directory slots (the first describes the directory), then the members in
    128-byte sectors. `deleted`: indexes of members whose slot is marked deleted."""
    slots = len(members) + 1 + 2  # two free slots at the end
    dir_sectors = (slots * 32 + 127) // 128
    sector = dir_sectors
    directory = bytearray()
    data = bytearray()
    directory += struct.pack("<B8s3sHHHHHHHB5s", 0, b" " * 8, b" " * 3, 0, dir_sectors, 0, 0, 0, 0, 0, 0, b"")
    for i, m in enumerate(members):
        stem, _, ext = base_name(m.name).partition(".")
        length = (m.size + 127) // 128
        pad = length * 128 - m.size
        sectors = m.data + b"\x1a" * pad
        _, clock = dos_stamp(m)
        day = lbr_day(m.mtime)
        directory += struct.pack("<B8s3sHHHHHHHB5s", 0xFE if i in deleted else 0, stem.encode().ljust(8),
                                 ext.encode().ljust(3), sector, length, crc16_ccitt(m.data), day, day,
                                 clock, clock, pad, b"")
        data += sectors
        sector += length
    directory += b"\xff" + bytes(31)
    directory = directory.ljust(dir_sectors * 128, b"\xff")
    return bytes(directory + data)


def lbr_date(unix_seconds):
    """The DOS date an LBR day number stands for (0 before 1980)."""
    date, _ = dos_date_time(unix_seconds)
    return date if unix_seconds >= 315532800 else 0


def hyp(members):
    """HYP: 22-byte headers with the name behind them, each followed by its stored data."""
    out = bytearray()
    for m in members:
        name = base_name(m.name).encode()
        date, clock = dos_stamp(m)
        out += struct.pack("<B2sBIIIIBB", 0x1A, b"ST", 0x26, m.size, m.size, date << 16 | clock,
                           zlib.crc32(m.data), 0x20, len(name)) + name + m.data
    return bytes(out)


def lzss_matches(data, window, min_len, max_len):
    """Greedy LZSS parse: a list of literal bytes (int) and (distance, length) matches, with
    matches at most `window` - 20 back so that a decoder's ring buffer still holds them."""
    items, heads, i = [], {}, 0
    while i < len(data):
        best_len, best_dist = 0, 0
        key = data[i:i + min_len]
        for k in reversed(heads.get(key, [])[-16:]):
            if i - k > window - 20:
                break
            n = 0
            while n < max_len and i + n < len(data) and data[k + n] == data[i + n]:
                n += 1
            if n > best_len:
                best_len, best_dist = n, i - k
        step = best_len if best_len >= min_len else 1
        items.append((best_dist, best_len) if step > 1 else data[i])
        for j in range(i, i + step):
            heads.setdefault(data[j:j + min_len], []).append(j)
        i += step
    return items


def lz5(data):
    """LArc -lz5-: 4 KB ring buffer starting at 4096 - 18; a flag byte (bit set: literal) before
    every eight items; a match is 12 bits of ring position and 4 bits of length - 3."""
    out, group, flags = bytearray(), bytearray(), 0
    pos = 4096 - 18
    items = lzss_matches(data, 4096, 3, 18)
    for n, item in enumerate(items):
        if isinstance(item, int):
            flags |= 1 << (n % 8)
            group.append(item)
            pos += 1
        else:
            distance, length = item
            ring = (pos - distance) % 4096
            group += bytes([ring & 0xFF, (ring >> 4) & 0xF0 | (length - 3)])
            pos += length
        if n % 8 == 7 or n == len(items) - 1:
            out += bytes([flags]) + group
            group, flags = bytearray(), 0
    return bytes(out)


def lzs(data):
    """LArc -lzs-: a bit stream, 2 KB ring buffer starting at 2048 - 17; a 1 bit and eight bits
    for a literal, a 0 bit, 11 bits of ring position and 4 bits of length - 2 for a match."""
    bits, pos = [], 2048 - 17
    for item in lzss_matches(data, 2048, 2, 17):
        if isinstance(item, int):
            bits.append("1" + format(item, "08b"))
            pos += 1
        else:
            distance, length = item
            bits.append("0" + format((pos - distance) % 2048, "011b") + format(length - 2, "04b"))
            pos += length
    stream = "".join(bits)
    stream += "0" * (-len(stream) % 8)
    return bytes(int(stream[i:i + 8], 2) for i in range(0, len(stream), 8))


LZS_METHODS = {"-lz4-": lambda d: d, "-lz5-": lz5, "-lzs-": lzs}


def larc(members, methods):
    """LArc archive: level-0 LZH headers with the -lz?- methods, then a 0 byte. As LArc does, a
    member that would not shrink is stored (-lz4-). Returns the bytes and the methods used."""
    out = bytearray()
    used = []
    for m, method in zip(members, methods):
        packed = LZS_METHODS[method](m.data)
        if len(packed) >= m.size:
            method, packed = "-lz4-", m.data
        used.append(method)
        name = m.name.replace("/", "\\").encode()
        date, clock = dos_stamp(m)
        body = method.encode() + struct.pack("<IIHHBBB", len(packed), m.size, clock, date, 0x20, 0, len(name))
        body += name + struct.pack("<H", crc16(m.data))
        out += bytes([len(body), sum(body) & 0xFF]) + body + packed
    out += b"\0"
    return bytes(out), used


def pak_records(comment, file_comments):
    """PAK's extended records behind an ARC end mark: the archive comment and file comments."""
    out = bytearray()
    if comment:
        out += struct.pack("<BBHI", 0xFE, 1, 0, len(comment)) + comment.encode()
    for number, text in file_comments.items():
        out += struct.pack("<BBHI", 0xFE, 1, number, len(text)) + text.encode()
    return bytes(out + b"\xfe\x00")


def mz_stub(rng, size, mark=None, image=None):
    """A DOS program of `size` bytes: an MZ header and filler without signature bytes. The header
    measures an image of `image` bytes (default: all of them; the rest is overlay data).
    `mark` is one of the packer marks that the archive finder looks for."""
    image = image or size
    pages, last = (image + 511) // 512, image % 512
    head = bytearray(struct.pack("<2sHHHHHHHHHHHHH", b"MZ", last, pages, 0, 4, 0x10, 0xFFFF, 0, 0xB8,
                                 0, 0, 0, 0x3E, 0))
    head += bytes(4) + filler(rng, size - len(head) - 4)  # no packer mark unless asked for
    if mark == "LZExe":
        head[28:32] = b"LZ91"
    elif mark == "PKLite":
        head[30:80] = b"PKLITE Copr. 1990 PKWARE Inc. All Rights Reserved"
    elif mark == "Diet":
        head[18:20] = b"\x9d\x89"
        head[87:90] = b"dlz"
    return bytes(head)


def com_stub(rng, size):
    """A COM program: a near jump over filler."""
    return b"\xe9" + struct.pack("<H", size - 3) + filler(rng, size - 3)
