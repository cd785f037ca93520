// The record of one archive member, shared by the header readers and the ARJ listing parser.
#pragma once

#include <cstdint>
#include <string>

namespace archive {

struct ArchiveEntry {
  std::uint8_t Method = 0;           // method code (see method_names.h)
  std::string Name;                  // member name without directory, at most 12 characters
  std::string Path;                  // member directory as the format stores it, at most 80
  // The member's whole stored name, directory included, with its bytes and letter case as the
  // archive holds them: what must reach the archiver, where Name and Path are cut for showing.
  // Filled by the ARJ header reader; empty where a source has no such name.
  std::string StoredName;
  std::string Extra;                 // ZIP extra field (raw bytes), at most 255
  std::string Comment;               // member or archive comment or a fixed text, at most 255
  // Sizes and positions are 64-bit: ZIP64 members and archives pass 4 GiB.
  std::int64_t UncompressedSize = 0;
  std::int64_t CompressedSize = 0;
  std::uint32_t DateTime = 0;        // DOS packed: high word date, low word time
  std::uint8_t Attributes = 0;       // DOS attribute byte, 0 where the format has none
  std::int64_t HeaderPos = 0;        // file offset of this entry's header
  std::int64_t Span = 0;             // bytes from HeaderPos to the next header
  // ZIP: the method number as stored, for methods beyond what Method's code range holds.
  std::uint16_t ZipMethod = 0;
  // ARJ: the header stands for a directory (file type 3); Path is then its whole path with a
  // trailing backslash, and it is shown as a path, not a member.
  bool IsDirectory = false;
};

// Archive kinds as ArchiveKind holds them; 0 means no archive open.
enum : std::uint8_t {
  KindNone = 0,
  KindArc = 1,
  KindZip = 2,
  KindZoo = 3,
  KindLzh = 4,
  KindDwc = 5,
  KindMd = 6,
  KindLbr = 7,
  KindArj = 8,
  KindHyp = 9,
};

// Field limits of ArchiveEntry.
constexpr std::size_t kNameMax = 12;
constexpr std::size_t kPathMax = 80;
constexpr std::size_t kFieldMax = 255;

}  // namespace archive
