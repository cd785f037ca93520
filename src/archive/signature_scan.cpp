#include "archive/signature_scan.h"

#include <algorithm>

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
  if (b.PeekAt(j + 20) == 2) return true;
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
  }
  if (LooksLikeLzh(b, j, fileSize - windowPos, fileSize)) return KindLzh;
  if (LooksLikeArc(b, j, fileSize)) return KindArc;
  if (LooksLikeZip(b, j)) return KindZip;
  if (LooksLikeArj(b, j)) return KindArj;
  if (LooksLikeHyp(b, j)) return KindHyp;
  return KindNone;
}

namespace {
constexpr std::uint64_t kElfOffsetLimit = std::uint64_t{1} << 40;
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
