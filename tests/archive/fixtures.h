// Archives built as bytes for the formats no tool here writes, and a helper to run tools.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

inline void Put8(Bytes& b, unsigned v) { b.push_back(static_cast<std::uint8_t>(v)); }
inline void Put16(Bytes& b, unsigned v) { Put8(b, v & 0xFF); Put8(b, (v >> 8) & 0xFF); }
inline void Put32(Bytes& b, std::uint32_t v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }
inline void PutText(Bytes& b, const std::string& s, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) Put8(b, i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
}
inline void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// ZOO: a live entry with a long name and directory, then a deleted entry, then the end entry.
inline Bytes Zoo() {
  Bytes b;
  PutText(b, "ZOO 2.10 Archive.\x1a", 20);
  Put32(b, 0xFDC4A7DC);
  Put32(b, 34);  // first entry
  Put32(b, 0);
  Put16(b, 0);  // version fields: the archive header is 34 bytes
  auto entry = [&](unsigned method, unsigned deleted, const std::string& shortName, const std::string& longName,
                   const std::string& dir) {
    const std::size_t at = b.size();
    Put32(b, 0xFDC4A7DC);
    Put8(b, 2);
    Put8(b, method);
    Put32(b, 0);  // next, patched below
    Put32(b, 0);
    Put16(b, (14 << 9) | (5 << 5) | 6);  // 1994-05-06
    Put16(b, (12 << 11) | (30 << 5) | 10);
    Put16(b, 0);
    Put32(b, 1000);
    Put32(b, 400);
    Put16(b, 0);
    Put8(b, deleted);
    Put8(b, 0);
    Put32(b, 0);
    Put16(b, 0);
    PutText(b, shortName, 13);
    const unsigned a = longName.empty() ? 0 : static_cast<unsigned>(longName.size() + 1);
    const unsigned d = dir.empty() ? 0 : static_cast<unsigned>(dir.size() + 1);
    Put16(b, a + d + 2 + 2);
    Put8(b, 0);
    Put16(b, 0);
    Put8(b, a);
    Put8(b, d);
    PutText(b, longName, a);
    PutText(b, dir, d);
    Put16(b, 0);  // system id: MS-DOS
    return at;
  };
  const std::size_t first = entry(1, 0, "longna~1.txt", "longname_document.txt", "docs/old");
  const std::size_t second = entry(1, 1, "gone.txt", "", "");
  const std::size_t last = b.size();
  Put32(b, 0xFDC4A7DC);
  for (int i = 0; i < 52; ++i) Put8(b, 0);
  Set32(b, first + 6, static_cast<std::uint32_t>(second));
  Set32(b, second + 6, static_cast<std::uint32_t>(last));
  return b;
}

// DWC: `count` directory entries and the 27-byte trailer at the end.
inline Bytes Dwc(int count, std::uint32_t unixTime) {
  Bytes b(100, 0xAA);  // member data
  for (int i = 0; i < count; ++i) {
    PutText(b, "F" + std::to_string(i) + ".TXT", 13);
    Put32(b, 500);
    Put32(b, unixTime);
    Put32(b, 200);
    Put32(b, 0);
    Put8(b, i == 0 ? 0x02 : 0x40);
    Put32(b, 0);
  }
  Put16(b, 27);
  Put8(b, 34);
  for (int i = 0; i < 17; ++i) Put8(b, 0);
  Put32(b, static_cast<std::uint32_t>(count));
  PutText(b, "DWC", 3);
  return b;
}

// MD: two stored members.
inline Bytes Md() {
  Bytes b;
  for (int i = 0; i < 2; ++i) {
    PutText(b, "MDmd", 4);
    Put16(b, 0);
    Put16(b, 122);
    PutText(b, "", 16);
    Put8(b, i == 0 ? 0 : 1);
    Put32(b, 300);
    Put32(b, 10);
    Put8(b, 0x20);
    Put8(b, 0);
    Put32(b, (14u << 25) | (5u << 21) | (6u << 16) | 0x6000);
    Put16(b, 0);
    const std::string name = i == 0 ? "READ.ME" : "PROG.EXE";
    Put8(b, static_cast<unsigned>(name.size()));
    PutText(b, name, 12);
    Put8(b, 4);
    PutText(b, "\\SRC", 67);
    for (int k = 0; k < 10; ++k) Put8(b, 'x');
  }
  return b;
}

// LBR: the directory slot (one sector, 4 slots), a member, a deleted slot and a member.
inline Bytes Lbr() {
  Bytes b;
  auto slot = [&](unsigned status, const std::string& name, const std::string& ext, unsigned index, unsigned length,
                  unsigned day, unsigned pad) {
    Put8(b, status);
    PutText(b, (name + "        ").substr(0, 8), 8);
    PutText(b, (ext + "   ").substr(0, 3), 3);
    Put16(b, index);
    Put16(b, length);
    Put16(b, 0);
    Put16(b, day);
    Put16(b, 0);
    Put16(b, 0x6000);
    Put16(b, 0);
    Put8(b, pad);
    PutText(b, "", 5);
  };
  slot(0, "", "", 0, 1, 0, 0);
  slot(0, "HELLO", "TXT", 1, 2, 366, 28);
  slot(0xFE, "OLD", "BAK", 3, 1, 0, 0);
  slot(0, "NOEXT", "", 4, 1, 731, 0);  // 731 = 1 January 1980
  b.resize(128 * 5, 0x1A);
  return b;
}

// HYP: a stored and a hypered member.
inline Bytes Hyp() {
  Bytes b;
  auto member = [&](const char* kind, const std::string& name, std::uint32_t c, std::uint32_t u) {
    Put8(b, 0x1A);
    PutText(b, kind, 2);
    Put8(b, 0);
    Put32(b, c);
    Put32(b, u);
    Put32(b, (14u << 25) | (5u << 21) | (6u << 16));
    Put32(b, 0);
    Put8(b, 0x21);
    Put8(b, static_cast<unsigned>(name.size()));
    PutText(b, name, name.size());
    for (std::uint32_t i = 0; i < c; ++i) Put8(b, 'd');
  };
  member("ST", "A.TXT", 30, 30);
  member("HP", "BB.DOC", 20, 90);
  return b;
}

// ARC with one member, the end mark and PAK extended records.
inline Bytes Pak() {
  Bytes b;
  Put8(b, 0x1A);
  Put8(b, 2);
  PutText(b, "file.txt", 13);
  Put32(b, 5);
  Put16(b, (14 << 9) | (5 << 5) | 6);
  Put16(b, 0);
  Put16(b, 0);
  Put32(b, 5);
  PutText(b, "hello", 5);
  Put8(b, 0x1A);
  Put8(b, 0);
  auto record = [&](unsigned type, unsigned file, const std::string& data) {
    Put8(b, 0xFE);
    Put8(b, type);
    Put16(b, file);
    Put32(b, static_cast<std::uint32_t>(data.size()));
    PutText(b, data, data.size());
  };
  record(1, 0, "archive remark");
  record(2, 1, "SRC\\");
  record(3, 0, "xyz");
  record(4, 1, std::string(300, 'e'));
  return b;
}

// LZH level 0: one member header, without its data. The header checksum is right unless
// `breakChecksum`.
inline Bytes Lzh0Header(const std::string& name, std::uint32_t compressed, std::uint32_t uncompressed,
                        bool breakChecksum = false) {
  Bytes b;
  Put8(b, static_cast<unsigned>(22 + name.size()));  // bytes after the first two, CRC included
  Put8(b, 0);                                        // checksum, set below
  PutText(b, "-lh0-", 5);
  Put32(b, compressed);
  Put32(b, uncompressed);
  Put32(b, (14u << 25) | (5u << 21) | (6u << 16));  // 1994-05-06
  Put8(b, 0x20);
  Put8(b, 0);  // level
  Put8(b, static_cast<unsigned>(name.size()));
  PutText(b, name, name.size());
  Put16(b, 0x1234);  // data CRC
  unsigned sum = 0;
  for (std::size_t i = 2; i < b.size(); ++i) sum += b[i];
  b[1] = static_cast<std::uint8_t>(sum + (breakChecksum ? 1 : 0));
  return b;
}

// The headers of a 64-bit Linux program whose image (section table included) ends at `imageEnd`,
// padded with `fill` up to there.
inline Bytes ElfProgram(std::size_t imageEnd, std::uint8_t fill = 0) {
  Bytes b;
  Put32(b, 0x464C457F);
  Put8(b, 2);  // 64-bit
  Put8(b, 1);  // little-endian
  Put8(b, 1);
  while (b.size() < 16) Put8(b, 0);
  Put16(b, 2);   // executable
  Put16(b, 62);  // x86-64
  Put32(b, 1);
  Put32(b, 0x400000); Put32(b, 0);  // entry
  Put32(b, 64); Put32(b, 0);        // program headers
  const std::uint32_t sections = static_cast<std::uint32_t>(imageEnd - 4 * 64);
  Put32(b, sections); Put32(b, 0);  // section headers: 4 of 64 bytes at the end
  Put32(b, 0);
  Put16(b, 64);  // header size
  Put16(b, 56);
  Put16(b, 0);   // no program headers
  Put16(b, 64);
  Put16(b, 4);
  Put16(b, 0);
  b.resize(imageEnd, fill);
  return b;
}

// One LZH member of any header level, built as its layout lays it out:
//   levels 0/1: size s, checksum, method, C, U, DOS stamp, attribute, level, name length, name,
//               CRC; level 1 then the OS id and the first extended header's size (C counts the
//               extended headers too);
//   level 2:    16-bit total header size, method, C, U, Unix time, attribute, level, CRC, OS id,
//               then the extended headers, each: its size, type, data (sizes 16-bit);
//   level 3:    word size 4, the same fields to the OS id, 32-bit total header size, then the
//               extended headers with 32-bit sizes.
struct LzhMember {
  int level = 0;
  std::string method = "-lh0-";
  std::string name;  // the base header's name (levels 0 and 1)
  std::vector<std::pair<unsigned, std::string>> ext;  // extended headers: type and data
  std::string data;
  std::uint8_t os = 'M';
  bool os9Short = false;  // OS-9/68K counts the level 2 header two bytes short
};

inline void AppendLzh(Bytes& b, const LzhMember& m) {
  const std::size_t at = b.size();
  const std::size_t width = m.level == 3 ? 4 : 2;
  std::size_t extBytes = 0;
  for (const auto& e : m.ext) extBytes += 1 + e.second.size() + width;
  const auto stamp = m.level <= 1 ? ((14u << 25) | (5u << 21) | (6u << 16)) : 768182400u;  // 1994-05-06
  auto common = [&](std::uint32_t compressed) {
    PutText(b, m.method, 5);
    Put32(b, compressed);
    Put32(b, static_cast<std::uint32_t>(m.data.size()));
    Put32(b, stamp);
    Put8(b, 0x20);
    Put8(b, static_cast<unsigned>(m.level));
  };
  auto putSize = [&](std::size_t v) { width == 4 ? Put32(b, static_cast<std::uint32_t>(v)) : Put16(b, static_cast<unsigned>(v)); };
  auto putExt = [&] {
    putSize(m.ext.empty() ? 0 : 1 + m.ext[0].second.size() + width);
    for (std::size_t i = 0; i < m.ext.size(); ++i) {
      Put8(b, m.ext[i].first);
      PutText(b, m.ext[i].second, m.ext[i].second.size());
      putSize(i + 1 < m.ext.size() ? 1 + m.ext[i + 1].second.size() + width : 0);
    }
  };
  if (m.level <= 1) {
    Put8(b, static_cast<unsigned>((m.level == 0 ? 22 : 25) + m.name.size()));
    Put8(b, 0);
    common(static_cast<std::uint32_t>(m.data.size() + (m.level == 1 ? extBytes : 0)));
    Put8(b, static_cast<unsigned>(m.name.size()));
    PutText(b, m.name, m.name.size());
    Put16(b, 0);  // data CRC
    if (m.level == 1) {
      Put8(b, m.os);
      const std::size_t end = b.size();
      putExt();
      unsigned sum = 0;
      for (std::size_t i = at + 2; i < end + 2; ++i) sum += b[i];
      b[at + 1] = static_cast<std::uint8_t>(sum);
    } else {
      unsigned sum = 0;
      for (std::size_t i = at + 2; i < b.size(); ++i) sum += b[i];
      b[at + 1] = static_cast<std::uint8_t>(sum);
    }
  } else {
    const std::size_t total = (m.level == 2 ? 26 : 32) + extBytes;
    if (m.level == 2) Put16(b, static_cast<unsigned>(total - (m.os9Short ? 2 : 0)));
    else Put16(b, 4);
    common(static_cast<std::uint32_t>(m.data.size()));
    Put16(b, 0);  // data CRC
    Put8(b, m.os);
    if (m.level == 3) Put32(b, static_cast<std::uint32_t>(total));
    putExt();
  }
  PutText(b, m.data, m.data.size());
}

inline Bytes Lzh(const std::vector<LzhMember>& members) {
  Bytes b;
  for (const LzhMember& m : members) AppendLzh(b, m);
  Put8(b, 0);  // end of archive
  return b;
}

// A Windows program: MZ stub, PE header and one section whose data end at `imageEnd`, padded
// with `fill`.
inline Bytes WindowsProgram(std::size_t imageEnd, std::uint8_t fill = 0) {
  Bytes b;
  Put16(b, 0x5A4D);
  Put16(b, 0x90);  // bytes on the last page
  Put16(b, 3);     // pages of the DOS stub
  while (b.size() < 0x3C) Put8(b, 0);
  Put32(b, 0x80);  // PE header
  while (b.size() < 0x80) Put8(b, 0);
  PutText(b, "PE", 4);
  Put16(b, 0x14C);  // i386
  Put16(b, 1);      // one section
  Put32(b, 0); Put32(b, 0); Put32(b, 0);
  Put16(b, 0xE0);   // optional header size
  Put16(b, 0x102);
  b.resize(b.size() + 0xE0, 0);
  PutText(b, ".text", 8);
  Put32(b, static_cast<std::uint32_t>(imageEnd - 0x400));  // virtual size
  Put32(b, 0x1000);
  Put32(b, static_cast<std::uint32_t>(imageEnd - 0x400));  // raw size
  Put32(b, 0x400);                                          // raw position
  b.resize(imageEnd, fill);
  return b;
}

}  // namespace fixtures
