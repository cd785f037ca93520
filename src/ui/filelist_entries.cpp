#include "ui/filelist_entries.h"

#include <array>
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

void SortEntries(std::vector<FileEntry>& entries, int mode) {
  const std::size_t n = entries.size();
  for (std::size_t gap = n / 2; gap >= 1; gap /= 2) {
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (std::size_t i = 0; i + gap < n; ++i) {
        if (SortsAfter(entries[i], entries[i + gap], mode)) {
          std::swap(entries[i], entries[i + gap]);
          swapped = true;
        }
      }
    }
  }
}

}  // namespace ui
