// Readers of ZOO and LZH/LZS directories.
#include <algorithm>
#include <array>

#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "archive/member_names.h"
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
  static constexpr std::uint8_t kH[8] = {200, 201, 204, 205, 206, 207, 208, 209};
  static constexpr std::uint8_t kZ[6] = {230, 231, 232, 233, 202, 203};
  if (family == 'h' && digit == 'd') return 210;
  if (family == 'h' && digit >= '0' && digit <= '7') return kH[digit - '0'];
  if (family == 'z' && digit >= '0' && digit <= '5') return kZ[digit - '0'];
  return 249;
}

constexpr std::uint8_t kLzhUnixHost = 'U';
constexpr std::uint8_t kLzhOs9Host = 'K';
constexpr unsigned kUnixTypeMask = 0170000, kUnixSymlink = 0120000;

// What the extended headers of levels 1 to 3 tell.
struct LzhExtensions {
  std::string name;   // type 1, when present
  std::string dir;    // type 2, with '\' as separator and a trailing '\'
  bool hasName = false;
  int unixMode = -1;  // type 50h
  std::int64_t bytes = 0;  // all extended headers together
};

// A directory as LZH stores it: FFh between the parts (some tools write '/' or '\'), the
// trailing separator left off by some.
void NormaliseDirectory(std::string& dir) {
  for (char& c : dir)
    if (static_cast<std::uint8_t>(c) == 0xFF || c == '/') c = '\\';
  if (!dir.empty() && dir.back() != '\\') dir.push_back('\\');
}

// The extended headers are chained: a size field (16 bits, 32 at level 3) in front of each,
// then that many bytes holding a type byte, the data and the next header's size field (0 ends
// the chain). At most `limit` bytes and 64 headers are walked, so a damaged chain cannot run
// on; false when the chain breaks.
bool WalkLzhExtensions(std::int64_t sizePos, int sizeWidth, std::int64_t limit, LzhExtensions& out) {
  static std::array<std::uint8_t, 65536> block;
  const auto width = static_cast<std::size_t>(sizeWidth);
  std::array<std::uint8_t, 4> sizeRaw{};
  if (!File().Seek(sizePos) || !ReadExact(sizeRaw.data(), width)) return false;
  ByteCursor first(sizeRaw.data(), width);
  std::uint64_t size = sizeWidth == 4 ? first.U32() : first.U16();
  std::int64_t used = sizeWidth;
  for (int count = 0; size != 0 && count < 64; ++count) {
    if (size < width + 1 || size > block.size() || used + static_cast<std::int64_t>(size) > limit) return false;
    if (!ReadExact(block.data(), size)) return false;
    used += static_cast<std::int64_t>(size);
    out.bytes += static_cast<std::int64_t>(size);
    const std::uint8_t type = block[0];
    const std::size_t dataLength = size - 1 - width;
    const char* data = reinterpret_cast<const char*>(block.data() + 1);
    if (type == 1) {
      out.name.assign(data, dataLength);
      out.hasName = true;
    } else if (type == 2) {
      out.dir.assign(data, dataLength);
      NormaliseDirectory(out.dir);
    } else if (type == 0x50 && dataLength >= 2) {
      out.unixMode = block[1] | (block[2] << 8);
    }
    ByteCursor b(block.data() + size - width, width);
    size = sizeWidth == 4 ? b.U32() : b.U16();
  }
  return true;
}

// The stored path of one member into the entry: a symbolic link shows its own name (stored as
// "name|target"), and names from Unix LHA are UTF-8.
void SetLzhNames(ArchiveEntry& entry, std::string& whole, bool link, bool upper, bool utf8Host) {
  if (const std::size_t bar = whole.find('|'); link && bar != std::string::npos) whole.resize(bar);
  DecodeMemberName(whole, false, utf8Host);
  if (upper) UpperAscii(whole);
  const std::size_t cut = DirectoryLength(whole);
  SetPath(entry, std::string_view(whole).substr(0, cut));
  SetName(entry, std::string_view(whole).substr(cut));
}

}  // namespace

bool ReadLzh(ArchiveEntry& entry) {
  if (!SeekToNextHeader()) return false;
  const std::int64_t headerPos = NextHeaderPos;
  std::array<std::uint8_t, 32> raw{};
  if (!ReadExact(raw.data(), 22)) return false;
  ByteCursor h(raw.data(), raw.size());
  const std::uint8_t headerSize = h.U8();
  h.U8();  // checksum
  char id[5];
  for (char& c : id) c = static_cast<char>(h.U8());
  const std::int64_t sizeField = h.U32();
  std::int64_t compressed = sizeField;
  const std::int64_t uncompressed = h.U32();
  const std::uint32_t stamp = h.U32();
  const std::uint8_t attributes = h.U8();
  const std::uint8_t level = h.U8();
  const std::uint8_t nameLength = h.U8();
  const bool idShape = (id[0] == '-' && id[1] == 'l') || id[4] == '-';
  if (!idShape || (id[2] != 'h' && id[2] != 'z')) return false;
  // "-lhd-" holds a directory, or on Unix a symbolic link; neither has data of its own.
  const bool noData = id[2] == 'h' && id[3] == 'd';
  entry.Method = LzhMethodCode(static_cast<std::uint8_t>(id[2]), static_cast<std::uint8_t>(id[3]));
  ClearText(entry);
  entry.Attributes = attributes;

  // Kept between members: no allocation per member.
  static LzhExtensions ext;
  static std::string baseName, whole;
  ext.name.clear();
  ext.dir.clear();
  ext.hasName = false;
  ext.unixMode = -1;
  ext.bytes = 0;
  std::uint8_t host = 0;
  std::int64_t next = 0;
  bool upper = true;
  if (level <= 1) {
    std::array<std::uint8_t, 255 + 3> rest{};  // the longest name, its CRC and level 1's OS id
    const std::int64_t got = ReadSome(rest.data(), static_cast<std::size_t>(nameLength) + 3);
    if (got < 3) return false;
    const std::size_t kept = std::min<std::size_t>(nameLength, static_cast<std::size_t>(got) - 2);
    baseName.assign(reinterpret_cast<const char*>(rest.data()), std::min<std::size_t>(kept, 79));
    SlashesToBackslashes(baseName);
    if (level == 1 && got == nameLength + 3) host = rest[nameLength + 2];
    // Level 1 keeps further headers behind the base header; their sizes are counted into the
    // compressed size, which the walk to the next member still goes by.
    if (level == 1 && headerSize >= nameLength + 25) {
      WalkLzhExtensions(headerPos + headerSize, 2, sizeField + 2, ext);
      if (ext.bytes <= sizeField) compressed -= ext.bytes;
    }
    next = headerPos + headerSize + 2 + sizeField;
  } else if (level == 2) {
    // The 16-bit total header size is at 0, the OS id at 23 and the first extended header's
    // size at 24. OS-9/68K LHA counts its header two bytes short.
    if (!ReadExact(raw.data() + 22, 2)) return false;
    host = raw[23];
    std::int64_t total = raw[0] | (raw[1] << 8);
    if (host == kLzhOs9Host) total += 2;
    if (total < 26) return false;
    // A broken chain of extended headers still leaves the member's place in the archive.
    WalkLzhExtensions(headerPos + 24, 2, total - 24, ext);
    next = headerPos + total + compressed;
    upper = false;
  } else if (level == 3) {
    // 32-bit fields: the word size 4 at 0, the total header size at 24, extended headers at 28.
    if (!ReadExact(raw.data() + 22, 10)) return false;
    ByteCursor l3(raw.data(), raw.size());
    if (l3.U16() != 4) return false;
    host = raw[23];
    l3.Seek(24);
    const std::int64_t total = l3.U32();
    if (total < 32 || total > kMaxArchivePos) return false;
    WalkLzhExtensions(headerPos + 28, 4, total - 28, ext);
    next = headerPos + total + compressed;
    upper = false;
  } else {
    return false;
  }
  const bool utf8Host = host == kLzhUnixHost;
  const bool linkMode = ext.unixMode >= 0 && (static_cast<unsigned>(ext.unixMode) & kUnixTypeMask) == kUnixSymlink;
  // A level 0 or 1 name carries its own directory part, behind the directory header's.
  whole.assign(ext.dir);
  whole += ext.hasName ? ext.name : baseName;
  // Archiving "." puts "./" in front of every name (and stores "./" itself); lhasa lists the
  // names without it.
  while (whole.starts_with(".\\") || whole.starts_with("./")) whole.erase(0, 2);
  const bool link = noData && (linkMode || whole.find('|') != std::string::npos);
  if (noData && !link) {
    // A directory entry: all of it is the path, and it counts in no total.
    NormaliseDirectory(whole);
    DecodeMemberName(whole, false, utf8Host);
    if (upper) UpperAscii(whole);
    SetPath(entry, whole);
    entry.UncompressedSize = 0;
    entry.CompressedSize = 0;
  } else {
    SetLzhNames(entry, whole, link, upper, utf8Host);
    AddTotals(entry, uncompressed, compressed);
  }
  entry.DateTime = level <= 1 ? stamp : UnixTimeToDos(stamp);
  AdvanceTo(entry, headerPos, next);
  return true;
}

}  // namespace archive::detail
