#include "archive/signature_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "archive/archive_entry.h"
#include "archive/byte_cursor.h"

namespace archive {

std::string ExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view after = fileName.substr(dot + 1);
  if (after.find('\\') != std::string_view::npos || after.find('/') != std::string_view::npos) return {};
  std::string ext(after.substr(0, 3));
  for (char& c : ext)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return ext;
}

bool IsValidNameChar(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
  if (c == '!' || c == '-' || c == '.' || c == '}') return true;
  if (c >= '#' && c <= ')') return true;
  if (c >= '0' && c <= '9') return true;
  if (c >= '@' && c <= '[') return true;
  if (c >= ']' && c <= '{') return true;
  return (c >= 0x81 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5);
}

bool PassesNameTest(std::string_view name) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (name[i] == '/' || name[i] == '\\' || name[i] == ':') start = i + 1;
  if (start >= name.size()) return false;
  for (std::size_t i = start; i < name.size(); ++i)
    if (!IsValidNameChar(static_cast<std::uint8_t>(name[i]))) return false;
  return true;
}

bool IsEmptyZip(std::span<const std::uint8_t> head, std::int64_t fileSize) {
  const ByteCursor b(head);
  if (b.PeekAt(0) != 'P' || b.PeekAt(1) != 'K' || b.PeekAt(2) != 5 || b.PeekAt(3) != 6) return false;
  const std::int64_t commentLength = b.PeekAt(20) | (b.PeekAt(21) << 8);
  return 22 + commentLength == fileSize;
}

bool StartsForeignFormat(std::span<const std::uint8_t> head) {
  auto at = [&](std::size_t offset, std::string_view magic) {
    return offset + magic.size() <= head.size() && std::memcmp(head.data() + offset, magic.data(), magic.size()) == 0;
  };
  using namespace std::string_view_literals;
  return at(257, "ustar"sv) || at(0, "7z\xBC\xAF\x27\x1C"sv) || at(0, "Rar!\x1A\x07"sv) || at(0, "\x1F\x8B\x08"sv) ||
         (at(0, "BZh"sv) && head.size() > 3 && head[3] >= '1' && head[3] <= '9') || at(0, "\xFD" "7zXZ\x00"sv) ||
         at(0, "\x28\xB5\x2F\xFD"sv) || at(0, "MSCF\0\0\0\0"sv) || at(0, "07070"sv) || at(0, "\x04\x22\x4D\x18"sv) ||
         at(0, "\x02\x21\x4C\x18"sv) || at(0, "!<arch>\n"sv);
}

namespace {

// The four size conditions shared by the LZH and ARC tests.
bool SizesPlausible(std::int32_t compressed, std::int32_t uncompressed, std::int64_t fileSize) {
  return compressed < fileSize && compressed >= 0 && uncompressed >= 0 && uncompressed >= compressed;
}

std::int32_t I32At(const ByteCursor& b, std::size_t at) {
  const std::uint32_t v = static_cast<std::uint32_t>(b.PeekAt(at)) | (static_cast<std::uint32_t>(b.PeekAt(at + 1)) << 8) |
                          (static_cast<std::uint32_t>(b.PeekAt(at + 2)) << 16) |
                          (static_cast<std::uint32_t>(b.PeekAt(at + 3)) << 24);
  return static_cast<std::int32_t>(v);
}

// Levels 0 and 1 keep at byte 1 the sum of the s header bytes that follow byte 1 (s = byte 0).
bool LzhChecksumHolds(const ByteCursor& b, std::size_t j) {
  const std::size_t size = b.PeekAt(j);
  if (j + 2 + size > b.size()) return false;
  unsigned sum = 0;
  for (std::size_t k = 0; k < size; ++k) sum += b.PeekAt(j + 2 + k);
  return (sum & 0xFF) == b.PeekAt(j + 1);
}

// `fileEnd`: where the file ends, counted from the window's start.
bool LooksLikeLzh(const ByteCursor& b, std::size_t j, std::int64_t fileEnd, std::int64_t fileSize) {
  if (b.PeekAt(j + 2) != '-' || b.PeekAt(j + 3) != 'l' || b.PeekAt(j + 6) != '-') return false;
  if (b.PeekAt(j + 4) != 'h' && b.PeekAt(j + 4) != 'z') return false;
  const std::uint8_t level = b.PeekAt(j + 20);
  if (level == 2) return true;
  // Level 3 starts with its word size, 4.
  if (level == 3) return b.PeekAt(j) == 4 && b.PeekAt(j + 1) == 0;
  // A header whose checksum holds is one whatever its name: names with blanks, '|' or a
  // Shift-JIS byte fail the name test, and the scan would start at a later member.
  if (level <= 1 && b.PeekAt(j) >= 22 && LzhChecksumHolds(b, j)) return true;
  const std::size_t n = b.PeekAt(j + 21);
  if (n > 79) return false;
  // A file cut short inside the name is judged by the part of the name it still holds.
  std::string name;
  for (std::size_t k = 0; k < n && static_cast<std::int64_t>(j + 22 + k) < fileEnd; ++k)
    name.push_back(static_cast<char>(b.PeekAt(j + 22 + k)));
  if (!PassesNameTest(name)) return false;
  // Level 1 counts its extended headers into the compressed size, so a stored member is
  // "compressed" to a few bytes more than its size; only level 0 can insist on U >= C.
  // A header whose checksum holds proves itself, and then a compressed size beyond the end
  // of the file only means the file was cut short.
  const std::int32_t compressed = I32At(b, j + 7), uncompressed = I32At(b, j + 11);
  const bool fits = compressed < fileSize || LzhChecksumHolds(b, j);
  if (b.PeekAt(j + 20) == 1) return compressed >= 0 && fits && uncompressed >= 0;
  return compressed >= 0 && fits && uncompressed >= 0 && uncompressed >= compressed;
}

bool LooksLikeArc(const ByteCursor& b, std::size_t j, std::int64_t fileSize) {
  if (b.PeekAt(j) != 0x1A || b.PeekAt(j + 1) < 1 || b.PeekAt(j + 1) > 11) return false;
  if (b.PeekAt(j + 2) == '-' && b.PeekAt(j + 3) == 'l' && b.PeekAt(j + 6) == '-') return false;
  std::string name;
  for (std::size_t k = 0; k < 13 && b.PeekAt(j + 2 + k) != 0; ++k) name.push_back(static_cast<char>(b.PeekAt(j + 2 + k)));
  return PassesNameTest(name) && SizesPlausible(I32At(b, j + 15), I32At(b, j + 25), fileSize);
}

}  // namespace

bool LooksLikeArcOfAnyName(std::span<const std::uint8_t> head, std::int64_t fileSize) {
  const ByteCursor b(head);
  if (b.PeekAt(0) != 0x1A || b.PeekAt(1) < 1 || b.PeekAt(1) > 11) return false;
  if (b.PeekAt(2) == '-' && b.PeekAt(3) == 'l' && b.PeekAt(6) == '-') return false;
  std::size_t length = 0;
  for (; length < 13 && b.PeekAt(2 + length) != 0; ++length) {
    const std::uint8_t c = b.PeekAt(2 + length);
    if (c < 0x20 || c == 0x7F || c == 0xFF) return false;
  }
  if (length == 0 || length == 13) return false;
  return SizesPlausible(I32At(b, 15), b.PeekAt(1) == 1 ? I32At(b, 15) : I32At(b, 25), fileSize);
}

namespace {

// ARC 6 may open with an information item (an archive comment, types 20-29) or a
// subdirectory (30), neither of which has a meaningful uncompressed size. Taken at the start
// of a file only.
bool LooksLikeArc6Item(const ByteCursor& b, std::int64_t fileSize) {
  if (b.PeekAt(0) != 0x1A || b.PeekAt(1) < 20 || b.PeekAt(1) > 39) return false;
  std::string name;
  for (std::size_t k = 0; k < 13 && b.PeekAt(2 + k) != 0; ++k) name.push_back(static_cast<char>(b.PeekAt(2 + k)));
  const std::int32_t compressed = I32At(b, 15);
  return PassesNameTest(name) && compressed >= 0 && compressed < fileSize;
}

bool LooksLikeZip(const ByteCursor& b, std::size_t j) {
  if (b.PeekAt(j) != 'P' || b.PeekAt(j + 1) != 'K') return false;
  const std::uint8_t x = b.PeekAt(j + 2), y = b.PeekAt(j + 3);
  return (x == 1 && y == 2) || (x == 3 && y == 4) || (x == 5 && y == 6);
}

bool LooksLikeArj(const ByteCursor& b, std::size_t j) {
  if (b.PeekAt(j) != 0x60 || b.PeekAt(j + 1) != 0xEA) return false;
  // The first-header size is 30 for ARJ 2.x and grows with later versions (34 for ARJ 3.x);
  // it can never exceed the basic header that holds it.
  const unsigned basicSize = b.PeekAt(j + 2) | (static_cast<unsigned>(b.PeekAt(j + 3)) << 8);
  const unsigned firstSize = b.PeekAt(j + 4);
  if (firstSize < 30 || firstSize > basicSize) return false;
  return b.PeekAt(j + 7) <= 4 && b.PeekAt(j + 9) <= 4 && b.PeekAt(j + 10) <= 2;
}

bool LooksLikeHyp(const ByteCursor& b, std::size_t j) {
  if (b.PeekAt(j) != 0x1A) return false;
  const bool hp = b.PeekAt(j + 1) == 'H' && b.PeekAt(j + 2) == 'P';
  const bool st = b.PeekAt(j + 1) == 'S' && b.PeekAt(j + 2) == 'T';
  return (hp || st) && I32At(b, j + 4) <= I32At(b, j + 8);
}

}  // namespace

std::uint8_t SignatureAt(std::span<const std::uint8_t> window, std::size_t j, std::int64_t windowPos,
                         std::int64_t fileSize) {
  const ByteCursor b(window);
  if (windowPos == 0 && j == 0) {
    if (b.PeekAt(20) == 0xDC && b.PeekAt(21) == 0xA7 && b.PeekAt(22) == 0xC4 && b.PeekAt(23) == 0xFD) return KindZoo;
    if (b.PeekAt(0) == 'M' && b.PeekAt(1) == 'D' && b.PeekAt(2) == 'm' && b.PeekAt(3) == 'd') return KindMd;
    if (LooksLikeArc6Item(b, fileSize)) return KindArc;
  }
  if (LooksLikeLzh(b, j, fileSize - windowPos, fileSize)) return KindLzh;
  if (LooksLikeArc(b, j, fileSize)) return KindArc;
  if (LooksLikeZip(b, j)) return KindZip;
  if (LooksLikeArj(b, j)) return KindArj;
  if (LooksLikeHyp(b, j)) return KindHyp;
  return KindNone;
}

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Some byte of the eight in v is c (never false when one is; rarely true when none is).
constexpr bool MayHoldByte(std::uint64_t v, std::uint8_t c) {
  const std::uint64_t x = v ^ (kOnes * c);
  return ((x - kOnes) & ~x & kHighBits) != 0;
}

bool CouldStartHeader(std::span<const std::uint8_t> w, std::size_t j) {
  const std::uint8_t c = w[j];
  return c == 0x1A || c == 'P' || c == 0x60 || (j + 2 < w.size() && w[j + 2] == '-');
}

}  // namespace

std::size_t NextCandidate(std::span<const std::uint8_t> window, std::size_t from, std::size_t end) {
  std::size_t j = from;
  while (j < end) {
    // Eight positions at a time: their first bytes and the bytes two further on.
    if (j + 8 <= end && j + 10 <= window.size()) {
      std::uint64_t here = 0, ahead = 0;
      std::memcpy(&here, window.data() + j, 8);
      std::memcpy(&ahead, window.data() + j + 2, 8);
      if (MayHoldByte(here, 0x1A) || MayHoldByte(here, 'P') || MayHoldByte(here, 0x60) || MayHoldByte(ahead, '-')) {
        for (std::size_t k = j; k < j + 8; ++k)
          if (CouldStartHeader(window, k)) return k;
      }
      j += 8;
      continue;
    }
    if (CouldStartHeader(window, j)) return j;
    ++j;
  }
  return end;
}

namespace {

constexpr std::uint64_t kElfOffsetLimit = std::uint64_t{1} << 40;

// Standard CRC-32, as ARJ keeps it for every basic header.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  static const auto kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const std::uint8_t byte : bytes) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// A DOS program's image ends where its MZ header's page count says; a Windows program's
// (behind the DOS stub, at the offset at 3Ch) where its last section's data ends.
std::int64_t MzImageEnd(std::span<const std::uint8_t> head, bool& windows) {
  ByteCursor h(head);
  windows = false;
  if (h.U16() != 0x5A4D) return -1;  // "MZ"
  const std::int64_t lastPage = h.U16();
  const std::int64_t pages = h.U16();
  if (!h.ok() || pages == 0) return -1;
  const std::int64_t dosEnd = pages * 512 - (lastPage == 0 ? 0 : 512 - lastPage);
  h.Seek(0x3C);
  const std::size_t pe = h.U32();
  if (!h.ok() || pe + 24 > head.size() || h.PeekAt(pe) != 'P' || h.PeekAt(pe + 1) != 'E' || h.PeekAt(pe + 2) != 0 ||
      h.PeekAt(pe + 3) != 0)
    return dosEnd;
  h.Seek(pe + 6);
  const std::size_t sections = h.U16();
  h.Seek(pe + 20);
  const std::size_t optionalSize = h.U16();
  std::int64_t end = 0;
  for (std::size_t i = 0; i < sections; ++i) {
    const std::size_t at = pe + 24 + optionalSize + i * 40;
    if (at + 40 > head.size()) return -1;  // a section table beyond the first block: no image end known
    h.Seek(at + 16);
    const std::int64_t rawSize = h.U32();
    const std::int64_t rawPos = h.U32();
    end = std::max(end, rawPos + rawSize);
  }
  windows = true;
  return end;
}

}  // namespace

ProgramImage ProgramImageOf(std::span<const std::uint8_t> head) {
  bool windows = false;
  if (const std::int64_t end = ElfImageEnd(head); end >= 0) return {end, true};
  if (const std::int64_t end = MzImageEnd(head, windows); end >= 0) return {end, windows};
  return {-1, false};
}

std::int64_t ProvenHeaderLength(std::uint8_t kind, std::span<const std::uint8_t> head) {
  const ByteCursor b(head);
  switch (kind) {
    case KindArj: {
      const std::size_t basic = b.PeekAt(2) | (static_cast<std::size_t>(b.PeekAt(3)) << 8);
      if (basic == 0 || basic > 2600 || 4 + basic + 6 > head.size()) return -1;
      ByteCursor c(head);
      c.Seek(4 + basic);
      const std::uint32_t stored = c.U32();
      const std::size_t extended = c.U16();
      if (Crc32(head.subspan(4, basic)) != stored) return -1;
      const std::uint8_t fileType = b.PeekAt(10);
      const std::int64_t data = fileType == 2 ? 0 : static_cast<std::uint32_t>(I32At(b, 16));
      return static_cast<std::int64_t>(basic + 10 + extended) + data;
    }
    case KindZip: {
      if (b.PeekAt(2) == 5 && b.PeekAt(3) == 6) return 0;  // an empty archive: the end record alone
      if (b.PeekAt(2) != 3 || b.PeekAt(3) != 4) return -1;
      const std::size_t nameLength = b.PeekAt(26) | (static_cast<std::size_t>(b.PeekAt(27)) << 8);
      const std::size_t extraLength = b.PeekAt(28) | (static_cast<std::size_t>(b.PeekAt(29)) << 8);
      const unsigned method = b.PeekAt(8) | (static_cast<unsigned>(b.PeekAt(9)) << 8);
      if (nameLength == 0 || method > 99 || b.PeekAt(5) > 0x0F) return -1;
      if (b.PeekAt(6) & 0x08) return 0;  // sizes follow the data: nothing to check against
      return static_cast<std::int64_t>(30 + nameLength + extraLength) + static_cast<std::uint32_t>(I32At(b, 18));
    }
    case KindLzh: {
      const std::uint8_t level = b.PeekAt(20);
      const std::int64_t compressed = static_cast<std::uint32_t>(I32At(b, 7));
      if (level <= 1) return LzhChecksumHolds(b, 0) ? b.PeekAt(0) + 2 + compressed : -1;
      if (level == 2) return (b.PeekAt(0) | (b.PeekAt(1) << 8)) + compressed;
      return static_cast<std::uint32_t>(I32At(b, 24)) + compressed;
    }
    case KindArc: return (b.PeekAt(1) == 1 ? 25 : 29) + static_cast<std::int64_t>(static_cast<std::uint32_t>(I32At(b, 15)));
    case KindHyp: return 22 + b.PeekAt(21) + static_cast<std::int64_t>(static_cast<std::uint32_t>(I32At(b, 4)));
    default: return 0;
  }
}

bool CanFollow(std::uint8_t kind, std::span<const std::uint8_t> next) {
  const ByteCursor b(next);
  switch (kind) {
    case KindArj: return b.PeekAt(0) == 0x60 && b.PeekAt(1) == 0xEA;
    case KindZip: return b.PeekAt(0) == 'P' && b.PeekAt(1) == 'K';
    case KindLzh: return b.PeekAt(0) == 0 || (b.PeekAt(2) == '-' && b.PeekAt(3) == 'l' && b.PeekAt(6) == '-');
    case KindArc:
    case KindHyp: return b.PeekAt(0) == 0x1A;
    default: return true;
  }
}

std::int64_t ElfImageEnd(std::span<const std::uint8_t> head) {
  ByteCursor h(head);
  if (h.U32() != 0x464C457Fu) return -1;  // 7Fh "ELF"
  const std::uint8_t elfClass = h.U8();
  if (h.U8() != 1 || (elfClass != 1 && elfClass != 2)) return -1;
  const bool wide = elfClass == 2;
  // File offsets and sizes: 32 or 64 bits; absurd values read as -1.
  auto offset = [&]() -> std::int64_t {
    const std::uint64_t low = h.U32();
    const std::uint64_t high = wide ? h.U32() : 0;
    const std::uint64_t value = low | high << 32;
    return value > kElfOffsetLimit ? -1 : static_cast<std::int64_t>(value);
  };
  h.Seek(wide ? 32 : 28);
  const std::int64_t programHeaders = offset();
  const std::int64_t sectionHeaders = offset();
  h.Skip(6);  // flags, header size
  const std::int64_t programEntrySize = h.U16();
  const std::int64_t programCount = h.U16();
  const std::int64_t sectionEntrySize = h.U16();
  const std::int64_t sectionCount = h.U16();
  if (!h.ok() || programHeaders < 0 || sectionHeaders < 0) return -1;
  std::int64_t end = std::max(programHeaders + programCount * programEntrySize,
                              sectionHeaders + sectionCount * sectionEntrySize);
  // The segments' file ranges, for a program stripped of its section table; the program
  // headers normally follow the file header, inside `head`.
  for (std::int64_t i = 0; i < programCount && programEntrySize >= (wide ? 56 : 32); ++i) {
    const std::int64_t at = programHeaders + i * programEntrySize;
    if (at + programEntrySize > static_cast<std::int64_t>(head.size())) break;
    h.Seek(static_cast<std::size_t>(at) + (wide ? 8 : 4));
    const std::int64_t segmentOffset = offset();
    h.Skip(wide ? 16 : 8);  // addresses
    const std::int64_t segmentSize = offset();
    if (h.ok() && segmentOffset >= 0 && segmentSize >= 0) end = std::max(end, segmentOffset + segmentSize);
  }
  return end;
}

}  // namespace archive
