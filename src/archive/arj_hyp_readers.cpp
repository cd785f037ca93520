// Readers of ARJ and HYP directories.
#include <array>

#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "archive/member_names.h"
#include "archive/reader_context.h"

namespace archive::detail {

namespace {

constexpr std::size_t kArjMaxBasicHeader = 2600;  // ARJ's own limit for the basic header
constexpr std::uint8_t kArjDirectory = 3;
constexpr std::uint8_t kArjChapterLabel = 5;

// The chapter an ARJ chapter archive is at (its main header says so); 0 in other archives.
// Members of earlier chapters only, and the chapter labels, are not what the archive holds now.
std::uint8_t g_arjChapter = 0;

bool ReadArjHeader(ArchiveEntry& entry, bool& skip);

}  // namespace

void ResetArjChapter() { g_arjChapter = 0; }

bool ReadArj(ArchiveEntry& entry) { return NextEntrySkipping(entry, ReadArjHeader); }

namespace {

// The extended headers behind a basic header form a chain: each is its size, that many data
// bytes and a 4-byte CRC, and the next size follows; size 0 ends it. ARJ on Unix keeps a
// symbolic link's target there. `at` is where the first header's data starts; the bytes of the
// chain behind the first size field, or -1 when it breaks.
std::int64_t ExtendedHeadersLength(std::int64_t at, std::uint16_t firstSize) {
  std::int64_t length = 0;
  for (std::uint16_t size = firstSize; size != 0;) {
    if (length > 64 * (65535 + 6)) return -1;  // no archiver writes more than a few
    std::array<std::uint8_t, 2> next{};
    length += size + 4;
    if (!File().Seek(at + length) || !ReadExact(next.data(), next.size())) return -1;
    length += 2;
    size = static_cast<std::uint16_t>(next[0] | (next[1] << 8));
  }
  return length;
}

bool ReadArjHeader(ArchiveEntry& entry, bool& skip) {
  if (!SeekToNextHeader()) return false;
  const std::int64_t headerPos = NextHeaderPos;
  // The id, the basic header size, the basic header, its CRC and the first extended header's
  // size, read in one piece.
  constexpr std::uint8_t kArjHostUnix = 2;
  static std::array<std::uint8_t, 4 + kArjMaxBasicHeader + 6> raw;
  if (!ReadExact(raw.data(), 34)) return false;
  ByteCursor h(raw.data(), 34);
  const std::uint16_t id = h.U16();
  const std::uint16_t basicSize = h.U16();
  const std::uint8_t firstSize = h.U8();
  h.U16();  // archiver versions
  const std::uint8_t hostOs = h.U8();
  const std::uint8_t flags = h.U8();
  const std::uint8_t method = h.U8();
  const std::uint8_t fileType = h.U8();
  h.U8();  // reserved
  const std::uint32_t dateTime = h.U32();
  std::int64_t compressed = h.U32();
  std::int64_t uncompressed = h.U32();
  h.U32();  // CRC
  h.U16();  // file-spec position
  const std::uint16_t accessMode = h.U16();
  const std::uint8_t firstChapter = h.U8();  // host data: the member's chapter range
  const std::uint8_t lastChapter = h.U8();
  if (id != 0xEA60) return false;
  // A basic header size of 0 is ARJ's end-of-archive mark.
  if (basicSize == 0 || basicSize > kArjMaxBasicHeader || firstSize < 30 || firstSize > basicSize) return false;
  const std::size_t headerSize = 4 + static_cast<std::size_t>(basicSize) + 6;
  if (headerSize > 34 && !ReadExact(raw.data() + 34, headerSize - 34)) return false;
  // Flag 02h marks a secured archive in the main header only; on a member ARJ32 marks the ANSI
  // code page with it, and the member's sizes stand.
  const bool secured = fileType == 2 && (flags & 0x02);
  if (secured) {
    uncompressed = 0;
    compressed = 0;
  }
  ClearText(entry);
  // The name follows the first header, whose size grows with ARJ's version (30 in 2.x, 34 or
  // 46 in 3.x, including the extended position); reading it from the first-header size keeps
  // later versions' extra fields out of the name.
  ByteCursor strings(raw.data() + 4 + firstSize, basicSize - firstSize);
  static std::string path;
  if (!strings.CString(entry.StoredName, kArjMaxBasicHeader) || !strings.CString(entry.Comment, kFieldMax))
    return false;
  // The whole name: the member's own name stands at its end, beyond 255 bytes of directories.
  path.assign(entry.StoredName);
  // Names keep their letter case, as ARJ's own listing shows them; ARJ on Unix wrote UTF-8.
  DecodeMemberName(path, false, hostOs == kArjHostUnix);
  SlashesToBackslashes(path);
  SetName(entry, NamePart(path));
  SetPath(entry, DirPart(path));
  // The basic header CRC and the first extended header's size close the header.
  ByteCursor t(raw.data() + 4 + basicSize, 6);
  t.U32();
  const std::int64_t extendedBytes = ExtendedHeadersLength(headerPos + static_cast<std::int64_t>(headerSize), t.U16());
  if (extendedBytes < 0) return false;
  // The main header keeps the archive's dates where members keep sizes: they are shown, but
  // neither counted nor skipped as data.
  const bool mainHeader = fileType == 2;
  if (mainHeader) g_arjChapter = lastChapter;
  const bool outsideChapter = g_arjChapter != 0 && !mainHeader && (firstChapter > g_arjChapter || lastChapter < g_arjChapter);
  skip = fileType == kArjChapterLabel || outsideChapter;
  if (skip) {
    // passed over: neither shown nor counted
  } else if (mainHeader) {
    entry.UncompressedSize = uncompressed;
    entry.CompressedSize = compressed;
    compressed = 0;
  } else {
    AddTotals(entry, uncompressed, compressed);
  }
  // A directory's whole path is its Path, as the other formats give theirs; Name keeps its last part.
  entry.IsDirectory = fileType == kArjDirectory;
  if (entry.IsDirectory) {
    AddBackslash(path);
    SetPath(entry, path);
  }
  entry.Method = fileType == 2 ? 169 : fileType == 4 ? 168 : static_cast<std::uint8_t>(160 + method);
  // ARJ on Unix (host OS 2) keeps the Unix time there, DOS ARJ its packed date and time.
  entry.DateTime = hostOs == kArjHostUnix ? UnixTimeToDos(dateTime) : dateTime;
  entry.Attributes = static_cast<std::uint8_t>(accessMode & 0xFF);
  if (!skip && (flags & 0x01)) EntryEncrypted = true;
  if (!skip && secured) EntrySecured = true;
  AdvanceTo(entry, headerPos, headerPos + static_cast<std::int64_t>(headerSize) + extendedBytes + compressed);
  return true;
}

}  // namespace

bool ReadHyp(ArchiveEntry& entry) {
  if (!SeekToNextHeader()) return false;
  const std::int64_t headerPos = NextHeaderPos;
  std::array<std::uint8_t, 21> raw{};
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  const std::uint8_t marker = h.U8();
  const std::uint8_t k1 = h.U8();
  const std::uint8_t k2 = h.U8();
  h.U8();
  const std::int32_t compressed = h.I32();
  const std::int32_t uncompressed = h.I32();
  const std::uint32_t dateTime = h.U32();
  h.U32();
  const std::uint8_t attributes = h.U8();
  const bool stored = k1 == 'S' && k2 == 'T';
  const bool hypered = k1 == 'H' && k2 == 'P';
  if (marker != 0x1A || (!stored && !hypered)) return false;
  if (compressed > uncompressed) return false;
  // The name is length-prefixed; read what is there of it (at least its length and 2 bytes).
  std::array<std::uint8_t, 255> nameRaw{};
  const std::int64_t got = ReadSome(nameRaw.data(), nameRaw.size());
  if (got < 3) return false;
  ByteCursor n(nameRaw.data(), static_cast<std::size_t>(got));
  const std::uint8_t nameLength = n.U8();
  std::string name = n.Bytes(nameLength);
  ClearText(entry);
  SetName(entry, name);
  AddTotals(entry, uncompressed, compressed);
  entry.Method = stored ? 190 : 191;
  entry.DateTime = dateTime;
  entry.Attributes = attributes;
  AdvanceTo(entry, headerPos, headerPos + 22 + nameLength + static_cast<std::int64_t>(compressed));
  return true;
}

}  // namespace archive::detail
