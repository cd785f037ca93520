// Readers of ARC/PAK and ZIP directories.
#include <array>
#include <string>
#include <vector>

#include "archive/directory_reader.h"
#include "archive/member_names.h"
#include "archive/reader_context.h"
#include "archive/zip_central_sizes.h"

namespace archive::detail {

namespace {

// PAK extended record behind the ARC end mark: `NextHeaderPos` is at its first byte.
bool ReadPakRecord(ArchiveEntry& entry) {
  std::array<std::uint8_t, 8> raw{};
  if (!File().Seek(NextHeaderPos) || !ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  const std::uint8_t marker = h.U8();
  const std::uint8_t type = h.U8();
  const std::uint16_t fileNumber = h.U16();
  const std::int32_t length = h.I32();
  if (marker != 0xFE || type == 0 || length < 0) return false;
  switch (type) {
    case 1: entry.Method = fileNumber == 0 ? 45 : 46; break;
    case 2: entry.Method = 47; break;
    case 3: entry.Method = 48; break;
    case 4: entry.Method = 49; break;
    default: break;  // other types keep the caller's Method
  }
  ClearText(entry);
  entry.UncompressedSize = 0;
  entry.CompressedSize = 0;
  entry.DateTime = 0;
  entry.Attributes = 0;
  if (length > 0 && !ReadField(length, entry.Comment)) return false;
  if (entry.Method == 48 && type == 3) entry.Comment = "PAK security enveloppe";
  if (entry.Method == 49 && type == 4) entry.Comment = "PAK error correction codes";
  AdvanceTo(entry, NextHeaderPos, NextHeaderPos + 8 + static_cast<std::int64_t>(length));
  return true;
}

}  // namespace

namespace {

// ARC 6 keeps information items (types 20-29) about the archive or the next file, and control
// items (30-39); type 30 is a subdirectory whose data is an archive of its own, ended by its
// own end mark. The subdirectories the walk is in, outermost first.
constexpr std::uint8_t kArcFirstInformation = 20;
constexpr std::uint8_t kArcSubdirectory = 30;
constexpr std::uint8_t kArcLastControl = 39;
constexpr std::size_t kArcDepthMax = 16;
std::vector<std::string> g_arcDirectories;
std::string g_arcPath;  // the same joined, each with a trailing backslash

void SetArcPath() {
  g_arcPath.clear();
  for (const std::string& dir : g_arcDirectories) g_arcPath += dir + '\\';
}

// One header at NextHeaderPos; `skip` when it is no entry (an information or control item, or
// the end of a subdirectory), which the caller passes over.
bool ReadArcHeader(ArchiveEntry& entry, bool& skip) {
  if (!SeekToNextHeader()) return false;
  std::array<std::uint8_t, 29> raw{};
  const std::int64_t got = ReadSome(raw.data(), raw.size());
  if (got < 1) return false;
  ByteCursor h(raw.data(), static_cast<std::size_t>(got));
  const std::uint8_t marker = h.U8();
  const std::uint8_t method = h.U8();
  if (marker != 0x1A && marker != 0xFE) return false;
  if (marker == 0xFE) return ReadPakRecord(entry);
  if (method == 0 && !g_arcDirectories.empty()) {
    g_arcDirectories.pop_back();
    SetArcPath();
    skip = true;
    NextHeaderPos += 2;
    return true;
  }
  if (method == 0) {
    NextHeaderPos += 2;
    return ReadPakRecord(entry);
  }
  // The old stored form (method 1) has no uncompressed size: its header is 25 bytes.
  const std::int64_t headerSize = method == 1 ? 25 : 29;
  if (got < headerSize) return false;
  std::string name;
  h.TextField(13, name);
  const std::int32_t compressed = h.I32();
  const std::uint16_t date = h.U16();
  const std::uint16_t time = h.U16();
  h.U16();  // CRC
  const std::int32_t uncompressed = method == 1 ? compressed : h.I32();
  ClearText(entry);
  UpperAscii(name);
  entry.Method = method == 1 ? 2 : method;
  entry.DateTime = (static_cast<std::uint32_t>(date) << 16) | time;
  entry.Attributes = 0;
  if (method == kArcSubdirectory && g_arcDirectories.size() < kArcDepthMax) {
    // Shown as its path; the walk goes into its data.
    g_arcDirectories.push_back(name);
    SetArcPath();
    SetPath(entry, g_arcPath);
    entry.UncompressedSize = 0;
    entry.CompressedSize = 0;
    AdvanceTo(entry, NextHeaderPos, NextHeaderPos + headerSize);
    return true;
  }
  skip = method >= kArcFirstInformation && method <= kArcLastControl;
  SetName(entry, name);
  if (!g_arcPath.empty()) SetPath(entry, g_arcPath);
  if (!skip) AddTotals(entry, uncompressed, compressed);
  AdvanceTo(entry, NextHeaderPos, NextHeaderPos + headerSize + compressed);
  return true;
}

}  // namespace

void ResetArcDirectories() {
  g_arcDirectories.clear();
  g_arcPath.clear();
}

bool ReadArc(ArchiveEntry& entry) { return NextEntrySkipping(entry, ReadArcHeader); }

namespace {

constexpr std::uint16_t kZipUtf8Flag = 0x0800;
constexpr std::uint8_t kZipUnixHost = 3;
constexpr std::uint8_t kZipMacHost = 19;  // OS X writes UTF-8 as Unix does

// The method codes hold ZIP methods 0-8; a later method (Deflate64, BZip2, LZMA, AES, ...)
// gets the code of the unused method 7 and keeps its number in ZipMethod.
void SetZipMethod(ArchiveEntry& entry, std::uint16_t method, std::uint8_t base) {
  entry.ZipMethod = method;
  entry.Method = static_cast<std::uint8_t>(base + (method <= 8 ? method : 7));
}

// The whole name of a record: the member's own name stands at its end, beyond the 255 bytes a
// field keeps when its directories are long; Name and Path are cut from it.
bool ReadZipName(std::uint16_t length, std::string& name) {
  name.resize(length);
  return length == 0 || ReadExact(reinterpret_cast<std::uint8_t*>(name.data()), length);
}

// The whole extra field of a record: ZIP64 sizes may stand beyond the 255 bytes kept in Extra.
bool ReadZipExtra(ArchiveEntry& entry, std::uint16_t length, std::string& whole) {
  whole.resize(length);
  if (length > 0 && !ReadExact(reinterpret_cast<std::uint8_t*>(whole.data()), length)) return false;
  entry.Extra.assign(whole, 0, kFieldMax);
  return true;
}

bool ApplyZip64(const std::string& extra, Zip64Fields& fields) {
  return ApplyZip64Extra(reinterpret_cast<const std::uint8_t*>(extra.data()), extra.size(), fields);
}

// The name bytes of a ZIP record into Name and Path. ZIP separates with '/'; '\' from DOS
// tools counts as well.
void SetZipName(ArchiveEntry& entry, std::string& name, bool utf8, bool utf8Host) {
  static std::string dir;  // kept between entries: no allocation per member
  DecodeMemberName(name, utf8, utf8Host);
  SlashesToBackslashes(name);
  UpperAscii(name);
  const std::size_t cut = DirectoryLength(name);
  SetName(entry, std::string_view(name).substr(cut));
  dir.assign(DirPart(std::string_view(name).substr(0, cut)));
  AddBackslash(dir);
  SetPath(entry, dir);
}

bool HasWideBytes(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

void SetZipFlags(std::uint16_t flags) {
  if (flags & 0x2000) EntrySecured = true;
  if (flags & 0x0001) EntryEncrypted = true;
}

// A data descriptor is CRC and both sizes (12 bytes, 20 with ZIP64 sizes), usually led by its
// own signature.
std::int64_t DataDescriptorSize(std::int64_t at, bool zip64) {
  std::array<std::uint8_t, 4> sig{};
  const bool hasSignature = File().Seek(at) && ReadExact(sig.data(), sig.size()) && sig[0] == 'P' && sig[1] == 'K' &&
                       sig[2] == 7 && sig[3] == 8;
  return (hasSignature ? 4 : 0) + (zip64 ? 20 : 12);
}

bool ReadZipLocal(ArchiveEntry& entry, std::int64_t headerPos) {
  std::array<std::uint8_t, 26> raw{};
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  h.U16();  // version needed
  const std::uint16_t flags = h.U16();
  const std::uint16_t method = h.U16();
  const std::uint16_t time = h.U16();
  const std::uint16_t date = h.U16();
  h.U32();  // CRC
  const std::int64_t compressed = h.U32();
  const std::int64_t uncompressed = h.U32();
  const std::uint16_t nameLength = h.U16();
  const std::uint16_t extraLength = h.U16();
  ClearText(entry);
  // The name's character set is known only after the extra field, and from the central
  // directory when a Unix host wrote it.
  static std::string rawName, extra;
  if (!ReadZipName(nameLength, rawName) || !ReadZipExtra(entry, extraLength, extra)) return false;
  Zip64Fields fields{uncompressed, compressed, 0};
  const bool zip64 = ApplyZip64(extra, fields);
  const std::int64_t dataPos = headerPos + 30 + nameLength + extraLength;
  bool utf8Host = false;
  std::int64_t descriptorSize = 0;
  ZipCentralMember central;
  const bool wantsCentral = (flags & 0x0008) || (!(flags & kZipUtf8Flag) && HasWideBytes(rawName) && IsUtf8Name(rawName));
  if (wantsCentral && FindZipCentralMember(headerPos, central)) {
    utf8Host = central.hostOs == kZipUnixHost || central.hostOs == kZipMacHost;
    if (flags & 0x0008) {
      // Written by a streaming archiver: the sizes stand in the central directory and in a
      // descriptor behind the data, which the walk to the next header must pass over too.
      fields.uncompressed = central.uncompressed;
      fields.compressed = central.compressed;
      descriptorSize = DataDescriptorSize(dataPos + fields.compressed, zip64);
    }
  }
  SetZipName(entry, rawName, flags & kZipUtf8Flag, utf8Host);
  // A directory is shown as its path and counts in no total, though jar and others deflate
  // its empty data into a few bytes.
  if (entry.Name.empty()) {
    entry.UncompressedSize = fields.uncompressed;
    entry.CompressedSize = fields.compressed;
  } else {
    AddTotals(entry, fields.uncompressed, fields.compressed);
  }
  SetZipMethod(entry, method, 50);
  entry.DateTime = (static_cast<std::uint32_t>(date) << 16) | time;
  entry.Attributes = 0;
  SetZipFlags(flags);
  AdvanceTo(entry, headerPos, dataPos + fields.compressed + descriptorSize);
  return true;
}

bool ReadZipCentral(ArchiveEntry& entry, std::int64_t headerPos) {
  std::array<std::uint8_t, 42> raw{};
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  h.U8();  // version made by
  const std::uint8_t hostOs = h.U8();
  h.U16();  // version needed
  const std::uint16_t flags = h.U16();
  const std::uint16_t method = h.U16();
  const std::uint16_t time = h.U16();
  const std::uint16_t date = h.U16();
  h.U32();  // CRC
  const std::int64_t compressed = h.U32();
  const std::int64_t uncompressed = h.U32();
  const std::uint16_t nameLength = h.U16();
  const std::uint16_t extraLength = h.U16();
  const std::uint16_t commentLength = h.U16();
  h.U16();  // disk number
  h.U16();  // internal attributes
  const std::uint32_t external = h.U32();
  ClearText(entry);
  static std::string name, extra;
  if (!ReadZipName(nameLength, name) || !ReadZipExtra(entry, extraLength, extra) || !ReadField(commentLength, entry.Comment))
    return false;
  SetZipName(entry, name, flags & kZipUtf8Flag, hostOs == kZipUnixHost || hostOs == kZipMacHost);
  Zip64Fields fields{uncompressed, compressed, 0};
  ApplyZip64(extra, fields);
  entry.UncompressedSize = fields.uncompressed;
  entry.CompressedSize = fields.compressed;
  SetZipMethod(entry, method, 80);
  if (external & 0x08) entry.Method = 98;
  entry.DateTime = (static_cast<std::uint32_t>(date) << 16) | time;
  entry.Attributes = static_cast<std::uint8_t>(external & 0xFF);
  SetZipFlags(flags);
  AdvanceTo(entry, headerPos, headerPos + 46 + nameLength + extraLength + commentLength);
  return true;
}

bool ReadZipEnd(ArchiveEntry& entry, std::int64_t headerPos) {
  std::array<std::uint8_t, 18> raw{};
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  h.Skip(16);
  const std::uint16_t commentLength = h.U16();
  ClearText(entry);
  if (!ReadField(commentLength, entry.Comment)) return false;
  entry.Method = 99;
  entry.ZipMethod = 0;
  entry.UncompressedSize = 0;
  entry.CompressedSize = 0;
  entry.DateTime = 0;
  entry.Attributes = 0;
  AdvanceTo(entry, headerPos, headerPos + 22 + commentLength);
  return true;
}

// The ZIP64 end record and its locator stand between the central directory and the end
// record; they describe the archive, not a member. The position after them, or -1.
std::int64_t SkipZip64EndRecords(std::int64_t pos, const std::array<std::uint8_t, 4>& sig) {
  if (sig[2] == 6 && sig[3] == 7) return pos + 20;
  std::array<std::uint8_t, 8> size{};
  if (!ReadExact(size.data(), size.size())) return -1;
  ByteCursor s(size.data(), size.size());
  const std::uint64_t length = s.U32() | static_cast<std::uint64_t>(s.U32()) << 32;
  if (length > static_cast<std::uint64_t>(kMaxArchivePos)) return -1;
  return pos + 12 + static_cast<std::int64_t>(length);
}

}  // namespace

bool ReadZip(ArchiveEntry& entry) {
  if (!SeekToNextHeader()) return false;
  std::array<std::uint8_t, 4> sig{};
  for (int records = 0;; ++records) {
    if (!ReadExact(sig.data(), sig.size()) || sig[0] != 'P' || sig[1] != 'K') return false;
    if (!ZipCentralDirectory || sig[2] != 6 || (sig[3] != 6 && sig[3] != 7) || records == 2) break;
    const std::int64_t after = SkipZip64EndRecords(NextHeaderPos, sig);
    if (after <= NextHeaderPos || !File().Seek(after)) return false;
    NextHeaderPos = after;
  }
  const std::int64_t headerPos = NextHeaderPos;
  if (sig[2] == 3 && sig[3] == 4) return ReadZipLocal(entry, headerPos);
  if (!ZipCentralDirectory) return false;
  if (sig[2] == 1 && sig[3] == 2) return ReadZipCentral(entry, headerPos);
  if (sig[2] == 5 && sig[3] == 6) return ReadZipEnd(entry, headerPos);
  return false;
}

}  // namespace archive::detail
