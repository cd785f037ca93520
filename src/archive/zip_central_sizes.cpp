#include "archive/zip_central_sizes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "archive/reader_context.h"

namespace archive::detail {

namespace {

constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kMaxZipComment = 65535;
constexpr std::uint32_t kZip64Mark = 0xFFFFFFFFu;

struct MemberRecord {
  std::int64_t localHeaderPos;
  ZipCentralMember member;
};

bool g_loaded = false;
std::vector<MemberRecord> g_members;

// The end-of-central-directory record, searched backwards from the end of the file since a
// ZIP comment of up to 64 KB (`maxComment`) may follow it: its file offset, and its bytes in
// `record`.
std::int64_t FindEndRecord(std::array<std::uint8_t, kEndRecordSize>& record, std::size_t maxComment = kMaxZipComment) {
  const std::int64_t size = File().Size();
  if (size < static_cast<std::int64_t>(kEndRecordSize)) return -1;
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(std::min<std::int64_t>(size, kEndRecordSize + maxComment)));
  const std::int64_t tailPos = size - static_cast<std::int64_t>(tail.size());
  if (!File().Seek(tailPos) || !ReadExact(tail.data(), tail.size())) return -1;
  for (std::size_t k = tail.size() - kEndRecordSize + 1; k-- > 0;) {
    if (tail[k] != 'P' || tail[k + 1] != 'K' || tail[k + 2] != 5 || tail[k + 3] != 6) continue;
    const std::size_t commentLength = tail[k + 20] | (tail[k + 21] << 8);
    // The comment must fit in the file; a stray signature inside a comment usually does not.
    if (k + kEndRecordSize + commentLength > tail.size()) continue;
    std::copy_n(tail.begin() + static_cast<std::ptrdiff_t>(k), kEndRecordSize, record.begin());
    return tailPos + static_cast<std::int64_t>(k);
  }
  return -1;
}

// An archive too big for the end record keeps the directory's size and offset in the ZIP64
// end record, which the locator right before the end record points to. `directoryEnd` becomes
// the ZIP64 end record's position: the directory lies right before it.
void ReadZip64End(std::int64_t endPos, std::int64_t& directorySize, std::int64_t& directoryOffset,
                  std::int64_t& directoryEnd) {
  std::array<std::uint8_t, 56> raw{};
  if (endPos < 20 || !File().Seek(endPos - 20) || !ReadExact(raw.data(), 20)) return;
  ByteCursor locator(raw.data(), 20);
  if (locator.U32() != 0x07064B50u) return;
  locator.U32();  // disk
  const auto storedPos = static_cast<std::int64_t>(locator.U32() | static_cast<std::uint64_t>(locator.U32()) << 32);
  auto recordAt = [&](std::int64_t pos) {
    return pos >= 0 && pos <= endPos - 20 - static_cast<std::int64_t>(raw.size()) && File().Seek(pos) &&
           ReadExact(raw.data(), raw.size()) && ByteCursor(raw.data(), raw.size()).U32() == 0x06064B50u;
  };
  // The locator's offset counts from the start of the ZIP data: with data put in front of the
  // archive the record is found where it normally stands, right before the locator.
  std::int64_t recordPos = storedPos;
  if (!recordAt(recordPos)) {
    recordPos = endPos - 20 - static_cast<std::int64_t>(raw.size());
    if (!recordAt(recordPos)) return;
  }
  ByteCursor record(raw.data(), raw.size());
  record.Seek(40);
  const std::uint64_t size = record.U32() | static_cast<std::uint64_t>(record.U32()) << 32;
  const std::uint64_t offset = record.U32() | static_cast<std::uint64_t>(record.U32()) << 32;
  if (size > static_cast<std::uint64_t>(kMaxArchivePos) || offset > static_cast<std::uint64_t>(kMaxArchivePos)) return;
  directorySize = static_cast<std::int64_t>(size);
  directoryOffset = static_cast<std::int64_t>(offset);
  directoryEnd = recordPos;
}

// The central directory's size, its stored offset and where it ends, from the end record at
// `endPos` and the ZIP64 records in front of it. Some writers (bsdtar's zip64 option) put
// ZIP64 records in front of an end record that holds the true values: the directory then ends
// at the ZIP64 end record all the same.
struct DirectoryBounds {
  std::int64_t size, offset, end;
};
DirectoryBounds BoundsOf(std::int64_t endPos, const std::array<std::uint8_t, kEndRecordSize>& record) {
  ByteCursor end(record.data(), record.size());
  end.Skip(12);
  DirectoryBounds bounds{};
  bounds.size = end.U32();
  bounds.offset = end.U32();
  bounds.end = endPos;
  ReadZip64End(endPos, bounds.size, bounds.offset, bounds.end);
  return bounds;
}

void Load() {
  g_loaded = true;
  g_members.clear();
  std::array<std::uint8_t, kEndRecordSize> record{};
  const std::int64_t endPos = FindEndRecord(record);
  if (endPos < 0) return;
  const auto [directorySize, directoryOffset, directoryEnd] = BoundsOf(endPos, record);
  // The directory lies right before the end record. Its stored offset may count from the
  // start of the ZIP data rather than the file (a stub put in front without adjusting the
  // offsets); the difference applies to the local header offsets as well.
  const std::int64_t directoryPos = directoryEnd - directorySize;
  if (directoryPos < 0 || !File().Seek(directoryPos)) return;
  const std::int64_t shift = directoryPos - directoryOffset;
  std::int64_t left = directorySize;
  std::array<std::uint8_t, 46> raw{};
  static std::array<std::uint8_t, 65535> extra;
  while (left >= static_cast<std::int64_t>(raw.size())) {
    if (!ReadExact(raw.data(), raw.size())) break;
    ByteCursor r(raw.data(), raw.size());
    if (r.U32() != 0x02014B50u) break;
    r.Seek(5);
    const std::uint8_t hostOs = r.U8();
    r.Seek(20);
    const std::int64_t compressed = r.U32();
    const std::int64_t uncompressed = r.U32();
    Zip64Fields fields{uncompressed, compressed, 0};
    const std::uint16_t nameLength = r.U16(), extraLength = r.U16(), commentLength = r.U16();
    r.Seek(42);
    fields.localOffset = r.U32();
    if (!File().Seek(File().Pos() + nameLength) || !ReadExact(extra.data(), extraLength)) break;
    ApplyZip64Extra(extra.data(), extraLength, fields);
    g_members.push_back({fields.localOffset + shift, {fields.uncompressed, fields.compressed, hostOs}});
    left -= static_cast<std::int64_t>(raw.size()) + nameLength + extraLength + commentLength;
    if (!File().Seek(File().Pos() + commentLength)) break;
  }
  auto byPos = [](const MemberRecord& a, const MemberRecord& b) { return a.localHeaderPos < b.localHeaderPos; };
  if (!std::is_sorted(g_members.begin(), g_members.end(), byPos))
    std::stable_sort(g_members.begin(), g_members.end(), byPos);
}

}  // namespace

std::int64_t ZipSplitDirectoryPos() {
  std::array<std::uint8_t, kEndRecordSize> record{};
  const std::int64_t endPos = FindEndRecord(record);
  if (endPos < 0) return -1;
  ByteCursor end(record.data(), record.size());
  end.Skip(4);
  const std::uint16_t disk = end.U16();
  const std::uint16_t directoryDisk = end.U16();
  const DirectoryBounds bounds = BoundsOf(endPos, record);
  const std::int64_t directoryPos = bounds.end - bounds.size;
  if (disk == 0 || disk == 0xFFFF || directoryDisk != disk || bounds.size == kZip64Mark || directoryPos < 0)
    return -1;
  std::array<std::uint8_t, 4> sig{};
  if (!File().Seek(directoryPos) || !ReadExact(sig.data(), sig.size())) return -1;
  return ByteCursor(sig.data(), sig.size()).U32() == 0x02014B50u ? directoryPos : -1;
}

std::int64_t ZipStartFromEnd() {
  // Recognition reads little of a file that is no archive: a comment of up to 4 KB is looked for.
  constexpr std::size_t kRecognisedComment = 4096;
  std::array<std::uint8_t, kEndRecordSize> record{};
  const std::int64_t endPos = FindEndRecord(record, kRecognisedComment);
  if (endPos < 0) return -1;
  ByteCursor end(record.data(), record.size());
  end.Skip(10);
  const std::uint16_t members = end.U16();
  const auto [directorySize, directoryOffset, directoryEnd] = BoundsOf(endPos, record);
  const std::int64_t directoryPos = directoryEnd - directorySize;
  if (directorySize == kZip64Mark || directoryOffset == kZip64Mark || directoryPos < 0) return -1;
  if (members == 0) return directorySize == 0 ? endPos : -1;
  // The first central record names the first member's local header; a stub put in front
  // without adjusting the offsets moves that by the same distance as the directory.
  std::array<std::uint8_t, 46> central{};
  if (!File().Seek(directoryPos) || !ReadExact(central.data(), central.size())) return -1;
  ByteCursor c(central.data(), central.size());
  if (c.U32() != 0x02014B50u) return -1;
  c.Seek(42);
  const std::int64_t local = c.U32() + (directoryPos - directoryOffset);
  std::array<std::uint8_t, 4> sig{};
  if (local < 0 || !File().Seek(local) || !ReadExact(sig.data(), sig.size())) return -1;
  return ByteCursor(sig.data(), sig.size()).U32() == 0x04034B50u ? local : -1;
}

void ResetZipCentralSizes() {
  g_loaded = false;
  g_members.clear();
}

bool FindZipCentralMember(std::int64_t headerPos, ZipCentralMember& member) {
  if (!g_loaded) Load();
  const auto it = std::lower_bound(g_members.begin(), g_members.end(), headerPos,
                                   [](const MemberRecord& m, std::int64_t pos) { return m.localHeaderPos < pos; });
  if (it == g_members.end() || it->localHeaderPos != headerPos) return false;
  member = it->member;
  return true;
}

bool ApplyZip64Extra(const std::uint8_t* extra, std::size_t length, Zip64Fields& fields) {
  ByteCursor x(extra, length);
  while (x.remaining() >= 4) {
    const std::uint16_t id = x.U16();
    const std::uint16_t size = x.U16();
    if (id != 0x0001) {
      x.Skip(size);
      continue;
    }
    ByteCursor z(extra + x.pos(), std::min<std::size_t>(size, x.remaining()));
    auto wide = [&](std::int64_t& field) {
      if (field != kZip64Mark || z.remaining() < 8) return;
      const std::uint64_t value = z.U32() | static_cast<std::uint64_t>(z.U32()) << 32;
      if (value <= static_cast<std::uint64_t>(kMaxArchivePos)) field = static_cast<std::int64_t>(value);
    };
    wide(fields.uncompressed);
    wide(fields.compressed);
    wide(fields.localOffset);
    return true;
  }
  return false;
}

}  // namespace archive::detail
