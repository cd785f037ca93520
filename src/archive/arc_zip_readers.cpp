// Readers of ARC/PAK and ZIP directories.
#include <array>

#include "archive/directory_reader.h"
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

bool ReadArc(ArchiveEntry& entry) {
  if (!SeekToNextHeader()) return false;
  std::array<std::uint8_t, 29> raw{};
  const std::int64_t got = ReadSome(raw.data(), raw.size());
  if (got < 1) return false;
  ByteCursor h(raw.data(), static_cast<std::size_t>(got));
  const std::uint8_t marker = h.U8();
  const std::uint8_t method = h.U8();
  if (marker != 0x1A && marker != 0xFE) return false;
  if (marker == 0xFE) return ReadPakRecord(entry);
  if (method == 0) {
    NextHeaderPos += 2;
    return ReadPakRecord(entry);
  }
  if (got < 29) return false;
  std::string name;
  h.TextField(13, name);
  const std::int32_t compressed = h.I32();
  const std::uint16_t date = h.U16();
  const std::uint16_t time = h.U16();
  h.U16();  // CRC
  std::int32_t uncompressed = h.I32();
  std::int64_t headerSize = 29;
  std::uint8_t code = method;
  if (method == 1) {  // old stored form: the header ends before the uncompressed size
    uncompressed = compressed;
    code = 2;
    headerSize = 27;
  }
  ClearText(entry);
  UpperAscii(name);
  SetName(entry, name);
  AddTotals(entry, uncompressed, compressed);
  entry.Method = code;
  entry.DateTime = (static_cast<std::uint32_t>(date) << 16) | time;
  entry.Attributes = 0;
  AdvanceTo(entry, NextHeaderPos, NextHeaderPos + headerSize + compressed);
  return true;
}

namespace {

// Name bytes of a ZIP record into Name and Path.
bool ReadZipName(ArchiveEntry& entry, std::uint16_t length) {
  static std::string name, dir;  // kept between entries: no allocation per member
  if (!ReadField(length, name)) return false;
  SlashesToBackslashes(name);
  UpperAscii(name);
  SetName(entry, NamePart(name));
  dir.assign(DirPart(name));
  AddBackslash(dir);
  SetPath(entry, dir);
  return true;
}

void SetZipFlags(std::uint16_t flags) {
  if (flags & 0x2000) EntrySecured = true;
  if (flags & 0x0001) EntryEncrypted = true;
}

// A data descriptor is CRC and both sizes (12 bytes), usually led by its own signature.
std::int64_t DataDescriptorSize(std::int64_t at) {
  std::array<std::uint8_t, 4> sig{};
  const bool hasSignature = File().Seek(at) && ReadExact(sig.data(), sig.size()) && sig[0] == 'P' && sig[1] == 'K' &&
                       sig[2] == 7 && sig[3] == 8;
  return hasSignature ? 16 : 12;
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
  std::int32_t compressed = h.I32();
  std::int32_t uncompressed = h.I32();
  const std::uint16_t nameLength = h.U16();
  const std::uint16_t extraLength = h.U16();
  ClearText(entry);
  if (!ReadZipName(entry, nameLength) || !ReadField(extraLength, entry.Extra)) return false;
  const std::int64_t dataPos = headerPos + 30 + nameLength + extraLength;
  std::int64_t descriptorSize = 0;
  if (flags & 0x0008) {
    // Written by a streaming archiver: the sizes stand in the central directory and in a
    // descriptor behind the data, which the walk to the next header must pass over too.
    if (FindZipCentralSizes(headerPos, uncompressed, compressed))
      descriptorSize = DataDescriptorSize(dataPos + static_cast<std::int64_t>(compressed));
  }
  AddTotals(entry, uncompressed, compressed);
  entry.Method = static_cast<std::uint8_t>(50 + method);
  entry.DateTime = (static_cast<std::uint32_t>(date) << 16) | time;
  entry.Attributes = 0;
  SetZipFlags(flags);
  AdvanceTo(entry, headerPos, dataPos + static_cast<std::int64_t>(compressed) + descriptorSize);
  return true;
}

bool ReadZipCentral(ArchiveEntry& entry, std::int64_t headerPos) {
  std::array<std::uint8_t, 42> raw{};
  if (!ReadExact(raw.data(), raw.size())) return false;
  ByteCursor h(raw.data(), raw.size());
  h.U16();  // version made by
  h.U16();  // version needed
  const std::uint16_t flags = h.U16();
  const std::uint16_t method = h.U16();
  const std::uint16_t time = h.U16();
  const std::uint16_t date = h.U16();
  h.U32();  // CRC
  const std::int32_t compressed = h.I32();
  const std::int32_t uncompressed = h.I32();
  const std::uint16_t nameLength = h.U16();
  const std::uint16_t extraLength = h.U16();
  const std::uint16_t commentLength = h.U16();
  h.U16();  // disk number
  h.U16();  // internal attributes
  const std::uint32_t external = h.U32();
  ClearText(entry);
  if (!ReadZipName(entry, nameLength) || !ReadField(extraLength, entry.Extra) ||
      !ReadField(commentLength, entry.Comment))
    return false;
  entry.UncompressedSize = uncompressed;
  entry.CompressedSize = compressed;
  entry.Method = (external & 0x08) ? 98 : static_cast<std::uint8_t>(80 + method);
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
  entry.UncompressedSize = 0;
  entry.CompressedSize = 0;
  entry.DateTime = 0;
  entry.Attributes = 0;
  AdvanceTo(entry, headerPos, headerPos + 22 + commentLength);
  return true;
}

}  // namespace

bool ReadZip(ArchiveEntry& entry) {
  if (!SeekToNextHeader()) return false;
  std::array<std::uint8_t, 4> sig{};
  if (!ReadExact(sig.data(), sig.size()) || sig[0] != 'P' || sig[1] != 'K') return false;
  const std::int64_t headerPos = NextHeaderPos;
  if (sig[2] == 3 && sig[3] == 4) return ReadZipLocal(entry, headerPos);
  if (!ZipCentralDirectory) return false;
  if (sig[2] == 1 && sig[3] == 2) return ReadZipCentral(entry, headerPos);
  if (sig[2] == 5 && sig[3] == 6) return ReadZipEnd(entry, headerPos);
  return false;
}

}  // namespace archive::detail
