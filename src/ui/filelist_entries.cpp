#include "ui/filelist_entries.h"

#include <array>
#include <type_traits>
#include <utility>

#include "text/cp437.h"
#include "text/strings.h"

namespace ui {

using namespace text::literals;

namespace {

constexpr std::array<std::string_view, 12> kMonths = {
    "Jan ", "Feb ", "Mär "_dos, "Apr ", "Mai ", "Jun ",
    "Jul ", "Aug ", "Sep ",     "Okt ", "Nov ", "Dez "};

// Byte-wise comparison: a prefix sorts first.
int CompareBytes(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int CompareNameThenExt(const FileEntry& a, const FileEntry& b, bool extFirst) {
  const int first = extFirst ? CompareBytes(a.Ext, b.Ext) : CompareBytes(a.Name, b.Name);
  if (first != 0) return first;
  return extFirst ? CompareBytes(a.Name, b.Name) : CompareBytes(a.Ext, b.Ext);
}

}  // namespace

void SplitEntryName(const std::string& dosName, FileEntry& entry) {
  const auto dot = dosName.rfind('.');
  if (dosName == ".." || dot == std::string::npos || dot == 0) {
    entry.Name = dosName;
    entry.Ext.clear();
  } else {
    entry.Name = dosName.substr(0, dot);
    entry.Ext = dosName.substr(dot + 1);
  }
}

std::string SizeColumn(std::uint64_t size) {
  constexpr std::uint64_t kWidest = 99999999;  // 8 digits
  if (size <= kWidest) return text::PadRight(std::to_string(size), 8);
  for (char unit : std::string_view("kMGTPE")) {
    size /= 1024;
    if (size <= kWidest / 10) return text::PadRight(std::to_string(size) + unit, 8);
  }
  return text::PadRight(std::to_string(size) + 'E', 8);
}

std::string EntryFileName(const FileEntry& e) { return e.Ext.empty() ? e.Name : e.Name + "." + e.Ext; }

std::string GridText(const FileEntry& e) { return text::PadLeft(EntryFileName(e), 12); }

std::string DetailText(const FileEntry& e) {
  std::string t = GridText(e);
  t += (e.Attr & 0x10) ? text::PadRight("<DIR>", 8) : SizeColumn(e.Size);
  t += "    ";
  const unsigned date = e.Time >> 16;
  const unsigned time = e.Time & 0xFFFF;
  const unsigned day = date & 0x1F;
  const unsigned month = (date >> 5) & 0x0F;
  const unsigned year = 1980 + (date >> 9);
  t += text::TwoDigits(day) + ".";
  t += (month >= 1 && month <= 12) ? std::string(kMonths[month - 1]) : std::string("??? ");
  t += text::IntToText(year);
  t += "    ";
  t += text::PadRight(text::IntToText(time >> 11), 2) + ":" + text::TwoDigits((time >> 5) & 0x3F);
  t += "  ";
  t += (e.Attr & 0x01) ? 'R' : ' ';
  t += (e.Attr & 0x02) ? 'H' : ' ';
  t += (e.Attr & 0x04) ? 'S' : ' ';
  t += (e.Attr & 0x20) ? 'A' : ' ';
  return t;
}

bool SortsAfter(const FileEntry& a, const FileEntry& b, int mode) {
  switch (mode) {
    case kSortName: return CompareNameThenExt(a, b, false) > 0;
    case kSortExt: return CompareNameThenExt(a, b, true) > 0;
    case kSortSize: return a.Size > b.Size;
    case kSortTime: return static_cast<std::int32_t>(a.Time) > static_cast<std::int32_t>(b.Time);
    default: return a.ReadNumber > b.ReadNumber;
  }
}

namespace {

// The gap sort: passes with one gap repeat until nothing moves, then the gap halves. Equal keys
// are never swapped.
template <typename T, typename After>
void GapSort(std::vector<T>& items, After after) {
  const std::size_t n = items.size();
  for (std::size_t gap = n / 2; gap >= 1; gap /= 2) {
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (std::size_t i = 0; i + gap < n; ++i) {
        if constexpr (std::is_trivially_copyable_v<T>) {
          // Small keys: both places are written either way, which spares the processor a
          // branch it cannot predict.
          const T first = items[i], second = items[i + gap];
          const bool swap = after(first, second);
          items[i] = swap ? second : first;
          items[i + gap] = swap ? first : second;
          swapped = swapped || swap;
        } else if (after(items[i], items[i + gap])) {
          std::swap(items[i], items[i + gap]);
          swapped = true;
        }
      }
    }
  }
}

// An entry's sort key in two numbers that compare as the mode compares the entries, and where
// the entry stands. Sorting these moves exactly what sorting the entries would move.
struct SortKey {
  std::uint64_t High = 0;
  std::uint32_t Low = 0;
  std::uint32_t Index = 0;
};

bool KeyAfter(const SortKey& a, const SortKey& b) { return a.High > b.High || (a.High == b.High && a.Low > b.Low); }

// Up to `width` bytes big-endian, padded with zero bytes: a prefix sorts first.
bool PackBytes(const std::string& s, std::size_t width, std::uint64_t& out) {
  if (s.size() > width) return false;
  out = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const auto c = i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
    if (i < s.size() && c == 0) return false;  // a zero byte would compare like the padding
    out = (out << 8) | c;
  }
  return true;
}

// The key of an entry; false when the entry's name does not fit one (longer than 8.3).
bool KeyOf(const FileEntry& e, int mode, SortKey& key) {
  constexpr std::uint64_t kSignFlip32 = 0x80000000u;
  switch (mode) {
    case kSortName:
    case kSortExt: {
      std::uint64_t name = 0, ext = 0;
      if (!PackBytes(e.Name, 8, name) || !PackBytes(e.Ext, 3, ext)) return false;
      if (mode == kSortName) {
        key.High = name;
        key.Low = static_cast<std::uint32_t>(ext);
      } else {  // extension, then name: 3 + 8 bytes
        key.High = (ext << 40) | (name >> 24);
        key.Low = static_cast<std::uint32_t>(name & 0xFFFFFF);
      }
      return true;
    }
    case kSortSize: key.High = e.Size; return true;
    case kSortTime: key.High = static_cast<std::uint32_t>(e.Time) ^ kSignFlip32; return true;
    default: key.High = static_cast<std::uint32_t>(e.ReadNumber) ^ kSignFlip32; return true;
  }
}

}  // namespace

void SortEntries(std::vector<FileEntry>& entries, int mode) {
  std::vector<SortKey> keys(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    keys[i].Index = static_cast<std::uint32_t>(i);
    if (!KeyOf(entries[i], mode, keys[i])) {
      GapSort(entries, [mode](const FileEntry& a, const FileEntry& b) { return SortsAfter(a, b, mode); });
      return;
    }
  }
  GapSort(keys, KeyAfter);
  std::vector<FileEntry> sorted;
  sorted.reserve(entries.size());
  for (const SortKey& key : keys) sorted.push_back(std::move(entries[key.Index]));
  entries = std::move(sorted);
}

}  // namespace ui
