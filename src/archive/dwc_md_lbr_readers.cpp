// Readers of DWC, MD and LBR directories.
#include <array>

#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "archive/reader_context.h"

namespace archive::detail {

namespace {

// Finds the "DWC" trailer in the last 10 windows of 256 bytes and positions the file at the
// first directory entry.
bool LocateDwcDirectory() {
  std::array<std::uint8_t, 256> window{};
  const std::int64_t size = File().Size();
  for (int t = 1; t <= 10; ++t) {
    // Neighbouring windows share 5 bytes, so a mark lying across a window edge is still seen
    // whole. In a file of 1000 bytes the first window covers 744 to 999 and the second 493 to 748.
    std::int64_t p = size - (256 * t - 5 * (t - 1));
    if (p < 0) p = 0;
    if (!File().Seek(p)) return false;
    const std::int64_t got = ReadSome(window.data(), window.size());
    if (got < 0) return false;
    // Going backwards makes the mark nearest the end of the file win. With fewer than 3 bytes
    // read, k starts negative and nothing is compared.
    for (std::int64_t k = got - 3; k >= 0; --k) {
      const std::size_t i = static_cast<std::size_t>(k);
      if (window[i] != 'D' || window[i + 1] != 'W' || window[i + 2] != 'C') continue;
      const std::int64_t trailerEnd = p + k + 3;
      std::array<std::uint8_t, 27> trailer{};
      if (!File().Seek(trailerEnd - 27) || !ReadExact(trailer.data(), trailer.size())) return false;
      ByteCursor c(trailer.data(), trailer.size());
      const std::uint16_t trailerSize = c.U16();
      const std::uint8_t entrySize = c.U8();
      c.Skip(17);
      const std::int32_t count = c.I32();
      if (count < 0 || count > 1800) return false;
      // The entries end where the trailer begins. With 10 entries of 34 bytes, a trailer size of
      // 27 and trailerEnd 5000, the first entry is at 5000 - 367 = 4633.
      const std::int64_t start = trailerEnd - (static_cast<std::int64_t>(entrySize) * count + trailerSize);
      if (start < 0 || !File().Seek(start)) return false;
      NextHeaderPos = start;
      DwcCount = static_cast<std::uint16_t>(count);
      DwcIndex = 1;
      return true;
    }
    if (p == 0) break;  // the whole file has been searched
  }
  return false;
}

}  // namespace

bool ReadDwc(ArchiveEntry& entry) {
  entry.HeaderPos = 0;
  entry.Span = 0;
  // A successful search leaves DwcIndex at 1, so it is not repeated even for a directory that
  // starts at offset 0.
  if (NextHeaderPos == 0 && DwcIndex == 0 && !LocateDwcDirectory()) {
    EndDirectory();
    return false;
  }
  if (DwcIndex > DwcCount) return false;
  std::array<std::uint8_t, 34> raw{};
  // No seek comes before this read: an entry is taken from where the previous call stopped, so the
  // file position must not be moved between calls.
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  std::string name;
  h.TextField(13, name);
  const std::int32_t uncompressed = h.I32();
  const std::uint32_t stamp = h.U32();
  const std::int32_t compressed = h.I32();
  h.U32();
  const std::uint8_t flags = h.U8();
  entry.Method = (flags & 0x02) ? 250 : 251;
  ClearText(entry);
  UpperAscii(name);
  SetName(entry, name);
  AddTotals(entry, uncompressed, compressed);
  entry.DateTime = UnixTimeToDos(stamp);
  entry.Attributes = 0;
  if (flags & 0x40) EntryEncrypted = true;
  ++DwcIndex;
  return true;
}

bool ReadMd(ArchiveEntry& entry) {
  if (!SeekToNextHeader()) return false;
  const std::int64_t headerPos = NextHeaderPos;
  std::array<std::uint8_t, 122> raw{};
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  // Every header carries the signature the first one was recognised by.
  if (h.U32() != 0x646D444Du) return false;
  h.U16();
  const std::uint16_t headerSize = h.U16();
  h.Skip(16);
  const std::uint8_t method = h.U8();
  const std::int32_t uncompressed = h.I32();
  const std::int32_t compressed = h.I32();
  const std::uint8_t attributes = h.U8();
  h.U8();
  const std::uint32_t dateTime = h.U32();
  h.U16();
  const std::uint8_t nameLength = h.U8();
  // All 12 bytes are consumed whatever the length byte says, which keeps the later fields aligned.
  // A length above 12 gives the whole field.
  const std::string name = h.Bytes(12).substr(0, nameLength);
  const std::uint8_t dirLength = h.U8();
  const std::string dir = h.Bytes(67).substr(0, dirLength);
  ClearText(entry);
  SetName(entry, name);
  SetPath(entry, dir);
  entry.Method = method == 0 ? 170 : method == 1 ? 171 : 179;
  AddTotals(entry, uncompressed, compressed);
  entry.DateTime = dateTime;
  entry.Attributes = attributes;
  AdvanceTo(entry, headerPos, headerPos + headerSize + static_cast<std::int64_t>(compressed));
  return true;
}

namespace {

// Where char is signed, bytes from 80h up would compare below a blank and be cut off without the
// cast to unsigned. A name of blanks only becomes empty.
std::string TrimLbrName(const std::string& raw) {
  std::size_t b = 0, e = raw.size();
  while (b < e && static_cast<std::uint8_t>(raw[b]) <= ' ') ++b;
  while (e > b && static_cast<std::uint8_t>(raw[e - 1]) <= ' ') --e;
  return raw.substr(b, e - b);
}

}  // namespace

bool ReadLbr(ArchiveEntry& entry) {
  for (;;) {
    // The first slot describes the directory itself, and a NextHeaderPos of 0 is what tells it
    // from a member.
    const bool firstSlot = NextHeaderPos == 0;
    if (!firstSlot) {
      if (--LbrSlotsLeft < 0) return false;
      if (!File().Seek(NextHeaderPos)) return false;
    } else if (!File().Seek(0)) {
      return false;
    }
    std::array<std::uint8_t, 32> raw{};
    if (!ReadExact(raw.data(), raw.size())) return false;
    ByteCursor h(raw.data(), raw.size());
    const std::uint8_t status = h.U8();
    const std::string base = h.Bytes(8);
    const std::string ext = h.Bytes(3);
    const std::uint16_t index = h.U16();
    const std::uint16_t length = h.U16();
    h.U16();  // CRC
    const std::uint16_t createDate = h.U16();
    const std::uint16_t changeDate = h.U16();
    const std::uint16_t createTime = h.U16();
    const std::uint16_t changeTime = h.U16();
    const std::uint8_t pad = h.U8();
    if (firstSlot) {
      entry.Method = 180;
      if (status != 0 || index != 0 || length == 0) {
        LbrSlotsLeft = 0;
        EndDirectory();
        return false;
      }
      // The length counts sectors of 128 bytes, each holding four slots, and the first slot has
      // just been read: a length of 2 leaves 7.
      LbrSlotsLeft = length * 4 - 1;
    } else {
      entry.Method = 181;
    }
    if (status != 0) {
      NextHeaderPos += 32;
      continue;
    }
    const std::uint16_t day = changeDate != 0 ? changeDate : createDate;
    const std::uint16_t time = changeTime != 0 ? changeTime : createTime;
    entry.HeaderPos = NextHeaderPos;
    ClearText(entry);
    std::string name = TrimLbrName(base);
    if (ext != "   ") name += "." + ext;
    SetName(entry, name);
    if (firstSlot) {
      // The number of remaining slots stands in for a size here. It is set without AddTotals,
      // which only the members go through.
      entry.UncompressedSize = LbrSlotsLeft;
      entry.CompressedSize = 0;
    } else {
      // The pad bytes at the end of the last sector are not data: 3 sectors with a pad of 28 give
      // 356 bytes. Members are stored, so both sizes are the same.
      const std::int32_t size = length * 128 - pad;
      AddTotals(entry, size, size);
    }
    entry.DateTime = (static_cast<std::uint32_t>(LbrDayToDosDate(day)) << 16) | time;
    entry.Attributes = 0;
    // This also makes the position nonzero, so that the next call does not take the first slot
    // again.
    NextHeaderPos += 32;
    entry.Span = 32;
    return true;
  }
}

}  // namespace archive::detail
