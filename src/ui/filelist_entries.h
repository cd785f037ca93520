// The entries of the file list window without any screen: their texts and the five sort orders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

struct FileEntry {
  std::string Name;          // up to 8 characters ("..", for the parent)
  std::string Ext;           // up to 3 characters, without the dot
  std::uint64_t Size = 0;
  std::uint32_t Time = 0;    // DOS packed date (high word) and time (low word)
  std::uint8_t Attr = 0;
  int ReadNumber = 0;        // 1 for the first entry read
};

// Sort modes: 1 read number (DOS order), 2 name, 3 extension, 4 size, 5 date and time.
inline constexpr int kSortDos = 1, kSortName = 2, kSortExt = 3, kSortSize = 4, kSortTime = 5;

// Splits a DOS name at its last dot into name and extension ("..": no extension).
void SplitEntryName(const std::string& dosName, FileEntry& entry);
// A size in the 8 characters of the detailed view: the bytes while they fit, else kilo-, mega-,
// giga-... bytes (units of 1024, rounded down) with the unit's letter ("97656k", "4768M").
std::string SizeColumn(std::uint64_t size);
// NAME.EXT, or NAME without an extension.
std::string EntryFileName(const FileEntry& e);

// The 12-character grid text and the 50-character detailed text.
std::string GridText(const FileEntry& e);
std::string DetailText(const FileEntry& e);

// True when a must come after b in ascending order of the mode.
bool SortsAfter(const FileEntry& a, const FileEntry& b, int mode);

// The gap sort into ascending order: passes with one gap repeat until nothing moves, then the gap
// halves. Equal keys are never swapped by a pass, so the outcome for equal keys is the one the
// window always showed. The passes run over compact keys, which compare and move quickly.
void SortEntries(std::vector<FileEntry>& entries, int mode);

}  // namespace ui
