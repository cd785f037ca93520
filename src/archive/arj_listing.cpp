#include "archive/arj_listing.h"

#include <fstream>
#include <sstream>

#include "archive/directory_reader.h"
#include "archive/dos_time.h"

namespace archive {

namespace {

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view Cut(std::string_view s, std::size_t from, std::size_t count) {
  if (from >= s.size()) return {};
  return s.substr(from, count);
}

char At(std::string_view s, std::size_t i) { return i < s.size() ? s[i] : ' '; }

// A decimal number of the whole field; `fallback` when it is not one. Clamped far beyond any
// real size, so that a garbled column cannot overflow the totals.
std::int64_t Number(std::string_view field, std::int64_t fallback) {
  constexpr std::int64_t kLimit = std::int64_t{1} << 48;
  if (field.empty()) return fallback;
  std::int64_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return fallback;
    if (value < kLimit) value = value * 10 + (c - '0');
  }
  return value > kLimit ? kLimit : value;
}

// "yy-mm-dd" and "hh:mm:ss" into DOS date:time.
std::uint32_t ListingDateTime(std::string_view date, std::string_view time) {
  const int year = ListingYear(static_cast<int>(Number(Cut(date, 0, 2), -1)));
  const int month = static_cast<int>(Number(Cut(date, 3, 2), 1));
  const int day = static_cast<int>(Number(Cut(date, 6, 2), 1));
  const int hour = static_cast<int>(Number(Cut(time, 0, 2), 0));
  const int minute = static_cast<int>(Number(Cut(time, 3, 2), 0));
  const int second = static_cast<int>(Number(Cut(time, 6, 2), 0));
  return PackDosDateTime(year, month, day, hour, minute, second);
}

void AddToTotals(ArchiveEntry& entry, std::int64_t uncompressed, std::int64_t compressed) {
  entry.UncompressedSize = uncompressed;
  entry.CompressedSize = compressed;
  TotalUncompressed += entry.UncompressedSize;
  TotalCompressed += entry.CompressedSize;
}

std::uint8_t MethodOf(char c) { return c >= '0' && c <= '4' ? static_cast<std::uint8_t>(160 + (c - '0')) : 0; }

// An ARJ 3.10 data line: date and time in their columns and a Unix mode in 60-69, which stays
// blank for members that DOS ARJ stored.
bool IsArj3DataLine(std::string_view line) {
  if (line.size() < 58 || line[12] != ' ') return false;
  if (line[43] != '-' || line[46] != '-' || line[52] != ':' || line[55] != ':') return false;
  const std::string_view mode = Cut(line, 59, 10);
  if (mode.find_first_not_of(' ') == std::string_view::npos) return true;
  static constexpr std::string_view kType = "-dlcbps", kPerm = "-rwxsStT";
  if (mode.size() < 10 || kType.find(mode[0]) == std::string_view::npos) return false;
  for (std::size_t i = 1; i < 10; ++i)
    if (kPerm.find(mode[i]) == std::string_view::npos) return false;
  return true;
}

}  // namespace

int ListingYear(int twoDigits) {
  if (twoDigits < 0 || twoDigits > 99) return 1980;
  return twoDigits >= 80 ? 1900 + twoDigits : 2000 + twoDigits;
}

bool ParseArj2Line(std::string_view line, ArchiveEntry& entry) {
  std::string_view rest = line;
  std::size_t blank = rest.find(' ');
  entry.Name.assign(rest.substr(0, blank).substr(0, kNameMax));
  rest = blank == std::string_view::npos ? std::string_view{} : TrimLeft(rest.substr(blank + 1));

  blank = rest.find(' ');
  const std::int64_t uncompressed = Number(rest.substr(0, blank), 0);
  rest = blank == std::string_view::npos ? std::string_view{} : TrimLeft(rest.substr(blank + 1));

  blank = rest.find(' ');
  const std::int64_t compressed = Number(rest.substr(0, blank), 0);
  AddToTotals(entry, uncompressed, compressed);
  // The compressed size, its blank, the ratio and its blank.
  rest = blank == std::string_view::npos ? std::string_view{} : Cut(rest, blank + 1 + 6, std::string_view::npos);

  entry.DateTime = ListingDateTime(Cut(rest, 0, 8), Cut(rest, 9, 8));
  rest = Cut(rest, 15 + 12, std::string_view::npos);  // date, time and the CRC with their blanks

  std::uint8_t attributes = 0;
  if (At(rest, 0) == 'A') attributes |= 0x20;
  if (At(rest, 1) == 'S') attributes |= 0x04;
  if (At(rest, 2) == 'H') attributes |= 0x02;
  if (At(rest, 3) == 'R') attributes |= 0x01;
  entry.Attributes = attributes;
  entry.Method = MethodOf(At(rest, 7));
  return At(rest, 8) == 'G';
}

bool ParseArj3Line(std::string_view line, std::string_view name, ArchiveEntry& entry) {
  entry.Name.assign(TrimRight(name).substr(0, kNameMax));
  AddToTotals(entry, Number(TrimLeft(Cut(line, 13, 10)), 0), Number(TrimLeft(Cut(line, 24, 10)), 0));
  entry.DateTime = ListingDateTime(Cut(line, 41, 8), Cut(line, 50, 8));
  // The Unix mode stands in for the DOS attributes: directories, and read-only when the owner
  // may not write; every file carries the archive bit as in the DOS view.
  std::uint8_t attributes = At(line, 59) == 'd' ? 0x10 : 0x20;
  if (At(line, 61) == '-') attributes |= 0x01;
  entry.Attributes = attributes;
  entry.Method = MethodOf(At(line, 76));
  return At(line, 77) == '1' || At(line, 77) == 'G';
}

void ArjListing::Load(std::string text) {
  text_ = std::move(text);
  pos_ = 0;
  ended_ = false;
  TotalUncompressed = 0;
  TotalCompressed = 0;
  EntryEncrypted = false;
  std::string_view line;
  while (NextLine(line)) {
    if (line.starts_with("Filename") || line.starts_with("Dateiname")) {
      // ARJ 2.x heads its CRC column "CRC-32"; ARJ 3.10 shows a Unix mode there instead.
      arj3_ = line.find("CRC") == std::string_view::npos;
      NextLine(line);  // the dashes line
      return;
    }
  }
  ended_ = true;  // no header line: no entries
}

bool ArjListing::LoadFile(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    Load({});
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  Load(std::move(all).str());
  return true;
}

bool ArjListing::NextLine(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string::npos) end = text_.size();
  line = std::string_view(text_).substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = end + 1;
  return true;
}

bool IsChapterLabel(std::string_view name) {
  name = TrimRight(name);
  if (name.size() < 7 || !name.starts_with("<<<") || !name.ends_with(">>>")) return false;
  const std::string_view number = name.substr(3, name.size() - 6);
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

bool ArjListing::Next(ArchiveEntry& entry) {
  std::string_view line;
  while (!ended_) {
    if (!NextLine(line) || line.starts_with("------------")) break;
    std::string_view name = line.substr(0, std::min(line.find(' '), line.size()));
    std::string_view data = line;
    if (arj3_ && IsArj3DataLine(line)) {
      name = Cut(line, 0, 12);
    } else if (arj3_) {
      // ARJ 3.10 puts a name longer than its column on a line of its own, the data below it.
      name = line;
      if (!NextLine(data) || !IsArj3DataLine(data)) break;
    }
    // A chapter archive lists its chapter labels among the members; they hold no file.
    if (IsChapterLabel(name)) continue;
    entry = ArchiveEntry{};
    EntryEncrypted = arj3_ ? ParseArj3Line(data, name, entry) : ParseArj2Line(line, entry);
    return true;
  }
  ended_ = true;
  return false;
}

}  // namespace archive
