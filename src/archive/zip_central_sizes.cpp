#include "archive/zip_central_sizes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "archive/reader_context.h"

namespace archive::detail {

namespace {

constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kMaxZipComment = 65535;

struct MemberSizes {
  std::int64_t localHeaderPos;
  std::int32_t uncompressed;
  std::int32_t compressed;
};

bool g_loaded = false;
std::vector<MemberSizes> g_members;

// The end-of-central-directory record, searched backwards from the end of the file since a
// ZIP comment of up to 64 KB may follow it: its file offset, and its bytes in `record`.
std::int64_t FindEndRecord(std::array<std::uint8_t, kEndRecordSize>& record) {
  const std::int64_t size = File().Size();
  if (size < static_cast<std::int64_t>(kEndRecordSize)) return -1;
  std::vector<std::uint8_t> tail(static_cast<std::size_t>(std::min<std::int64_t>(size, kEndRecordSize + kMaxZipComment)));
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

void Load() {
  g_loaded = true;
  g_members.clear();
  std::array<std::uint8_t, kEndRecordSize> record{};
  const std::int64_t endPos = FindEndRecord(record);
  if (endPos < 0) return;
  ByteCursor end(record.data(), record.size());
  end.Skip(12);
  const std::int64_t directorySize = end.U32();
  const std::int64_t directoryOffset = end.U32();
  // The directory lies right before the end record. Its stored offset may count from the
  // start of the ZIP data rather than the file (a stub put in front without adjusting the
  // offsets); the difference applies to the local header offsets as well.
  const std::int64_t directoryPos = endPos - directorySize;
  if (directoryPos < 0 || !File().Seek(directoryPos)) return;
  const std::int64_t shift = directoryPos - directoryOffset;
  std::int64_t left = directorySize;
  std::array<std::uint8_t, 46> raw{};
  while (left >= static_cast<std::int64_t>(raw.size())) {
    if (!ReadExact(raw.data(), raw.size())) break;
    ByteCursor r(raw.data(), raw.size());
    if (r.U32() != 0x02014B50u) break;
    r.Seek(20);
    const std::int32_t compressed = r.I32();
    const std::int32_t uncompressed = r.I32();
    const std::int64_t variable = static_cast<std::int64_t>(r.U16()) + r.U16() + r.U16();
    r.Seek(42);
    const std::int64_t localOffset = r.U32();
    g_members.push_back({localOffset + shift, uncompressed, compressed});
    left -= static_cast<std::int64_t>(raw.size()) + variable;
    if (!File().Seek(File().Pos() + variable)) break;
  }
  auto byPos = [](const MemberSizes& a, const MemberSizes& b) { return a.localHeaderPos < b.localHeaderPos; };
  if (!std::is_sorted(g_members.begin(), g_members.end(), byPos))
    std::stable_sort(g_members.begin(), g_members.end(), byPos);
}

}  // namespace

void ResetZipCentralSizes() {
  g_loaded = false;
  g_members.clear();
}

bool FindZipCentralSizes(std::int64_t headerPos, std::int32_t& uncompressed, std::int32_t& compressed) {
  if (!g_loaded) Load();
  const auto it = std::lower_bound(g_members.begin(), g_members.end(), headerPos,
                                   [](const MemberSizes& m, std::int64_t pos) { return m.localHeaderPos < pos; });
  if (it == g_members.end() || it->localHeaderPos != headerPos) return false;
  uncompressed = it->uncompressed;
  compressed = it->compressed;
  return true;
}

}  // namespace archive::detail
