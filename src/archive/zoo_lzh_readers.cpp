// Readers of ZOO and LZH/LZS directories.
#include <array>

#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "archive/reader_context.h"

namespace archive::detail {

namespace {

bool IsZooMagic(ByteCursor& h) { return h.U32() == 0xFDC4A7DCu; }

}  // namespace

bool ReadZoo(ArchiveEntry& entry) {
  if (NextHeaderPos == 0) {
    std::array<std::uint8_t, 34> head{};
    if (!File().Seek(0) || !ReadExact(head.data(), head.size())) return false;
    ByteCursor a(head.data(), head.size());
    a.Seek(20);
    if (!IsZooMagic(a)) return false;
    NextHeaderPos = a.I32();
    if (NextHeaderPos <= 0) return false;
  }
  const std::int64_t headerPos = NextHeaderPos;
  std::array<std::uint8_t, 56> raw{};
  if (!File().Seek(headerPos) || !ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  if (!IsZooMagic(h)) return false;
  h.U8();  // entry type
  const std::uint8_t method = h.U8();
  const std::int64_t next = h.I32();
  h.U32();  // data offset
  const std::uint16_t date = h.U16();
  const std::uint16_t time = h.U16();
  h.U16();  // CRC
  const std::int32_t uncompressed = h.I32();
  const std::int32_t compressed = h.I32();
  h.U16();  // version
  const std::uint8_t deleted = h.U8();
  h.U8();  // structure
  const std::int64_t commentOffset = h.I32();
  const std::uint16_t commentLength = h.U16();
  std::string shortName;
  h.TextField(13, shortName);
  const std::int16_t variableLength = h.I16();
  if (next == 0) return false;  // the end of the chain
  AdvanceTo(entry, headerPos, next);
  entry.Method = static_cast<std::uint8_t>((deleted == 1 ? 150 : 100) + method);
  ClearText(entry);
  UpperAscii(shortName);
  SetName(entry, shortName);
  entry.DateTime = (static_cast<std::uint32_t>(date) << 16) | time;
  AddTotals(entry, uncompressed, compressed);
  entry.Attributes = 0;
  if (variableLength <= 0) return true;

  static std::array<std::uint8_t, 32767> variable;  // one buffer for all entries
  const std::int64_t got = ReadSome(variable.data(), static_cast<std::size_t>(variableLength));
  if (got < 0) return false;
  if (got == variableLength) {
    ByteCursor v(variable.data(), static_cast<std::size_t>(got));
    const std::size_t longLength = v.U8();
    const std::size_t dirLength = v.U8();
    std::string longName = v.Bytes(longLength);
    std::string dirName = v.Bytes(dirLength);
    const std::uint16_t systemId =
        longLength + dirLength + 2 < static_cast<std::size_t>(variableLength) ? v.U16() : 0x0FFF;
    if (longLength > 0 || dirLength > 0) {
      // Both are stored with their NUL; the texts stop at the first NUL anyway.
      std::string name = longLength > 0 ? longName.substr(0, longLength - 1) : shortName;
      if (const std::size_t nul = name.find('\0'); nul != std::string::npos) name.resize(nul);
      UpperAscii(name);
      SetName(entry, name);
      std::string dir = dirLength > 0 ? dirName.substr(0, dirLength - 1) : std::string();
      if (const std::size_t nul = dir.find('\0'); nul != std::string::npos) dir.resize(nul);
      if (dirLength > 0 && systemId <= 2 && (dir.empty() || dir.back() != '/')) dir.push_back('/');
      UpperAscii(dir);
      SetPath(entry, dir);
    }
  }
  if (commentOffset != 0) {
    if (!File().Seek(commentOffset)) return false;
    const std::size_t length = commentLength > kFieldMax ? kFieldMax : commentLength;
    for (std::size_t i = 0; i < length; ++i) {
      std::uint8_t c = 0;
      if (!ReadExact(&c, 1)) return false;
      entry.Comment.push_back(static_cast<char>(c));
    }
  }
  return true;
}

namespace {

std::uint8_t LzhMethodCode(std::uint8_t family, std::uint8_t digit) {
  static constexpr std::uint8_t kH[6] = {200, 201, 204, 205, 206, 207};
  static constexpr std::uint8_t kZ[6] = {230, 231, 232, 233, 202, 203};
  if (digit < '0' || digit > '5') return 249;
  return family == 'h' ? kH[digit - '0'] : kZ[digit - '0'];
}

// LZH extended headers of levels 1 and 2 are chained: a 16-bit size, then that many bytes
// holding a type byte, the data and the size of the next one (0 ends the chain). Type 1 is
// the file name, type 2 the directory with FFh as separator. At most `limit` bytes and 64
// headers are walked, so a damaged chain cannot run on.
bool WalkLzhExtensions(std::int64_t sizePos, std::int64_t limit, std::string* name, std::string& dir) {
  static std::array<std::uint8_t, 65535> block;
  std::array<std::uint8_t, 2> sizeRaw{};
  if (!File().Seek(sizePos) || !ReadExact(sizeRaw.data(), 2)) return false;
  std::size_t size = sizeRaw[0] | (sizeRaw[1] << 8);
  std::int64_t used = 2;
  for (int count = 0; size != 0 && count < 64; ++count) {
    if (size < 3 || used + static_cast<std::int64_t>(size) > limit) return false;
    if (!ReadExact(block.data(), size)) return false;
    used += static_cast<std::int64_t>(size);
    ByteCursor b(block.data(), size);
    const std::uint8_t type = b.U8();
    if (type == 1 && name) *name = b.Bytes(size - 3);
    if (type == 2) {
      dir = b.Bytes(size - 3);
      for (char& c : dir)
        if (static_cast<std::uint8_t>(c) == 0xFF) c = '\\';
    }
    b.Seek(size - 2);
    size = b.U16();
  }
  return true;
}

}  // namespace

bool ReadLzh(ArchiveEntry& entry) {
  if (!SeekToNextHeader()) return false;
  const std::int64_t headerPos = NextHeaderPos;
  std::array<std::uint8_t, 22> raw{};
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  const std::uint8_t headerSize = h.U8();
  h.U8();  // checksum
  const std::string id = h.Bytes(5);
  const std::int32_t compressed = h.I32();
  const std::int32_t uncompressed = h.I32();
  const std::uint32_t stamp = h.U32();
  const std::uint8_t attributes = h.U8();
  const std::uint8_t level = h.U8();
  const std::uint8_t nameLength = h.U8();
  const bool idShape = (id[0] == '-' && id[1] == 'l') || id[4] == '-';
  if (!idShape || (id[2] != 'h' && id[2] != 'z')) return false;
  entry.Method = LzhMethodCode(static_cast<std::uint8_t>(id[2]), static_cast<std::uint8_t>(id[3]));
  ClearText(entry);
  entry.Attributes = attributes;

  if (level != 2) {
    std::array<std::uint8_t, 257> nameRaw{};
    const std::int64_t got = ReadSome(nameRaw.data(), static_cast<std::size_t>(nameLength) + 2);
    if (got < 3) return false;
    std::string name(reinterpret_cast<const char*>(nameRaw.data()), static_cast<std::size_t>(got - 2));
    if (name.size() > 79) name.resize(79);
    // Level 1 keeps the directory in an extended header behind the base header; its size
    // field is the base header's last two bytes, and the chain counts into the compressed size.
    std::string dir;
    if (level == 1 && headerSize >= nameLength + 25 && compressed > 0)
      WalkLzhExtensions(headerPos + headerSize, compressed + 2, nullptr, dir);
    SlashesToBackslashes(name);
    name.insert(0, dir);
    UpperAscii(name);
    const std::size_t cut = name.rfind('\\');
    if (cut == std::string::npos) {
      SetName(entry, name);
    } else {
      SetPath(entry, std::string_view(name).substr(0, cut + 1));
      SetName(entry, std::string_view(name).substr(cut + 1));
    }
    AddTotals(entry, uncompressed, compressed);
    entry.DateTime = stamp;
    AdvanceTo(entry, headerPos, headerPos + headerSize + 2 + static_cast<std::int64_t>(compressed));
    return true;
  }

  // Level 2: the 16-bit total header size is at 0; the CRC is at 21, the OS id at 23 and the
  // first extended header's size at 24. Headers are found by type, not by position.
  const std::uint16_t totalSize = static_cast<std::uint16_t>(raw[0] | (raw[1] << 8));
  std::string name, dir;
  if (totalSize < 26 || !WalkLzhExtensions(headerPos + 24, totalSize - 24, &name, dir)) return false;
  SetName(entry, name);
  SetPath(entry, dir);
  AddTotals(entry, uncompressed, compressed);
  entry.DateTime = UnixTimeToDos(stamp);
  AdvanceTo(entry, headerPos, headerPos + totalSize + static_cast<std::int64_t>(compressed));
  return true;
}

}  // namespace archive::detail
