// Entry texts and the gap sort of the file list window.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "text/cp437.h"
#include "ui/filelist_entries.h"

namespace {

using ui::FileEntry;

FileEntry Entry(const char* name, std::uint64_t size, int read, std::uint8_t attr = 0x20) {
  FileEntry e;
  ui::SplitEntryName(name, e);
  e.Size = size;
  e.Attr = attr;
  e.ReadNumber = read;
  return e;
}

std::string Names(const std::vector<FileEntry>& v) {
  std::string out;
  for (const auto& e : v) out += ui::EntryFileName(e) + " ";
  return out;
}

TEST(UiListsSort, ModesAndBackToReadOrder) {
  std::vector<FileEntry> v = {Entry("SUB", 0, 1, 0x10), Entry("ZED.TXT", 5000, 2), Entry("ALPHA.TXT", 300, 3),
                              Entry("BETA.DOC", 10, 4), Entry("AB", 7, 5)};
  ui::SortEntries(v, ui::kSortName);
  EXPECT_EQ(Names(v), "AB ALPHA.TXT BETA.DOC SUB ZED.TXT ");  // directories interleaved; prefix first
  ui::SortEntries(v, ui::kSortExt);
  EXPECT_EQ(Names(v), "AB SUB BETA.DOC ALPHA.TXT ZED.TXT ");
  ui::SortEntries(v, ui::kSortSize);
  EXPECT_EQ(Names(v), "SUB AB BETA.DOC ALPHA.TXT ZED.TXT ");
  ui::SortEntries(v, ui::kSortDos);
  EXPECT_EQ(Names(v), "SUB ZED.TXT ALPHA.TXT BETA.DOC AB ");
}

TEST(UiListsSort, EqualKeysKeepTheGapSortOrder) {
  // Four equal sizes and one smaller: the gap sort moves the small one and never swaps equals,
  // so the equal entries come out in the order the passes leave them.
  std::vector<FileEntry> v = {Entry("A", 5, 1), Entry("B", 5, 2), Entry("C", 5, 3), Entry("D", 5, 4), Entry("E", 1, 5)};
  ui::SortEntries(v, ui::kSortSize);
  // gap 2: E swaps with C (A B E D C), then E with A (E B A D C); gap 1: no further swaps of equals.
  EXPECT_EQ(Names(v), "E B A D C ");
}

// The gap sort as the window has always run it, pass by pass over the entries themselves.
void ReferenceGapSort(std::vector<FileEntry>& entries, int mode) {
  const std::size_t n = entries.size();
  for (std::size_t gap = n / 2; gap >= 1; gap /= 2) {
    bool swapped = true;
    while (swapped) {
      swapped = false;
      for (std::size_t i = 0; i + gap < n; ++i) {
        if (ui::SortsAfter(entries[i], entries[i + gap], mode)) {
          std::swap(entries[i], entries[i + gap]);
          swapped = true;
        }
      }
    }
  }
}

std::vector<int> ReadOrder(const std::vector<FileEntry>& v) {
  std::vector<int> order;
  for (const auto& e : v) order.push_back(e.ReadNumber);
  return order;
}

TEST(UiListsSort, SameOrderAsThePassesOverTheEntriesWithManyEqualKeys) {
  std::mt19937 random(7);
  // Few distinct names, extensions, sizes and times: most keys are equal to many others. One
  // round has names too long for the compact keys.
  const std::vector<std::string> names = {"A", "AB", "ABC", "B", "\x84RGER", "ZZZZZZZZ", ".."};
  const std::vector<std::string> exts = {"", "TXT", "TX", "ARJ", "\x81"};
  for (const std::size_t n : {0u, 1u, 2u, 3u, 17u, 100u, 1501u}) {
    for (int round = 0; round < 3; ++round) {
      std::vector<FileEntry> entries;
      for (std::size_t i = 0; i < n; ++i) {
        FileEntry e;
        e.Name = names[random() % names.size()];
        if (round == 2 && i % 50 == 0) e.Name = "LONGERNAME";
        e.Ext = e.Name == ".." ? "" : exts[random() % exts.size()];
        e.Size = (random() % 4) * 1000;
        e.Time = static_cast<std::uint32_t>(random() % 2 ? 0x80000000u + random() % 3 : random() % 3);
        e.ReadNumber = static_cast<int>(i + 1);
        entries.push_back(e);
      }
      std::shuffle(entries.begin(), entries.end(), random);
      for (int mode : {ui::kSortName, ui::kSortExt, ui::kSortSize, ui::kSortTime, ui::kSortDos}) {
        std::vector<FileEntry> expected = entries, got = entries;
        ReferenceGapSort(expected, mode);
        ui::SortEntries(got, mode);
        ASSERT_EQ(ReadOrder(got), ReadOrder(expected)) << "n " << n << " round " << round << " mode " << mode;
      }
    }
  }
}

TEST(UiListsSort, TimeComparesSigned) {
  FileEntry early = Entry("OLD", 0, 1), late = Entry("NEW", 0, 2);
  early.Time = 0x7FFF0000u;
  late.Time = 0x80000000u;  // negative as a signed number: sorts first
  std::vector<FileEntry> v = {early, late};
  ui::SortEntries(v, ui::kSortTime);
  EXPECT_EQ(Names(v), "NEW OLD ");
}

TEST(UiListsEntryText, DetailedAndGrid) {
  FileEntry e = Entry("REPORT.TXT", 12345, 1, 0x21);
  e.Time = (static_cast<std::uint32_t>(((1994 - 1980) << 9) | (3 << 5) | 7) << 16) | (9u << 11) | (5u << 5);
  EXPECT_EQ(ui::GridText(e), "REPORT.TXT  ");
  const std::string expected = text::Utf8ToCp437("REPORT.TXT     12345    07.Mär 1994     9:05  R  A");
  EXPECT_EQ(ui::DetailText(e), expected);
  EXPECT_EQ(ui::DetailText(e).size(), 50u);
  FileEntry dir = Entry("..", 0, 1, 0x10);
  dir.Time = e.Time;
  EXPECT_EQ(ui::DetailText(dir).substr(0, 20), "..             <DIR>");
}

TEST(UiListsEntryText, SizesThatDoNotFitTakeAUnit) {
  struct Case { std::uint64_t size; const char* shown; };
  const Case cases[] = {
      {0, "       0"},          {99999999, "99999999"},        {100000000, "  97656k"},
      {5368709120, "5242880k"}, {10000000000000, "9536743M"}, {UINT64_MAX, "  16383P"},
  };
  for (const Case& c : cases) EXPECT_EQ(ui::SizeColumn(c.size), c.shown) << c.size;
  EXPECT_EQ(ui::DetailText(Entry("BIG.IMG", 5368709120, 1, 0x20)).substr(12, 8), "5242880k");
}

}  // namespace
