#include "viewer/entry_line.h"

#include <charconv>

#include "archive/directory_reader.h"
#include "archive/method_names.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace viewer {

using namespace text::literals;

namespace {

constexpr std::uint8_t kZipEndRecord = 99;

// Writes n right-aligned into the `width` columns at `at`, blank-padded; a wider number takes
// the room it needs. Returns the position after it.
char* PutNumber(char* at, std::int64_t n, int width) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
  const auto len = static_cast<int>(end - digits);
  for (int i = len; i < width; ++i) *at++ = ' ';
  for (const char* d = digits; d != end; ++d) *at++ = *d;
  return at;
}

// A size in its 10 columns, with at least one blank before it: a member of a gigabyte or
// more would otherwise run into the year or into the size before it.
char* PutSize(char* at, std::int64_t n) {
  constexpr int kWidth = 10;
  if (n >= 1000000000) *at++ = ' ';
  return PutNumber(at, n, kWidth);
}

}  // namespace

void AppendName(std::string& out, std::string_view name) {
  constexpr std::size_t kWidth = 13;
  const std::size_t start = out.size();
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) {
    out += name;
  } else {
    // The dot stands in column 9; an extension longer than four characters (names of other
    // systems) moves it left so that the name keeps to its columns.
    const std::size_t rest = name.size() - dot;
    const std::size_t base = rest + 8 <= kWidth ? 8 : (kWidth > rest ? kWidth - rest : 0);
    out += name.substr(0, dot);
    if (dot < base) out.append(base - dot, ' ');
    out += name.substr(dot);
  }
  if (out.size() - start < kWidth) out.append(kWidth - (out.size() - start), ' ');
}

std::string FormatName(const std::string& name) {
  std::string out;
  AppendName(out, name);
  return out.substr(0, 13);
}

std::int64_t EntryRate(const archive::ArchiveEntry& entry) {
  if (entry.Method == kZipEndRecord || entry.UncompressedSize == 0) return 0;
  return archive::CompressionRate(entry.UncompressedSize, entry.CompressedSize);
}

void AppendEntryLine(std::string& out, const archive::ArchiveEntry& entry) {
  const std::uint32_t date = entry.DateTime >> 16;
  const int day = static_cast<int>(date & 31);
  const int month = static_cast<int>((date >> 5) & 15);
  // Two digits whatever the century: 1994 shows 94, 2026 shows 26.
  const int year = static_cast<int>(1980 + (date >> 9)) % 100;

  AppendName(out, entry.Name);
  char fields[80];
  char* at = fields;
  for (const char c : {' ', ' ', ' '}) *at++ = c;
  at = PutNumber(at, day, 2);
  *at++ = '.';
  at = PutNumber(at, month, 2);
  *at++ = '.';
  *at++ = ' ';
  *at++ = static_cast<char>('0' + year / 10);
  *at++ = static_cast<char>('0' + year % 10);
  at = PutSize(at, entry.UncompressedSize);
  at = PutSize(at, entry.CompressedSize);
  at = PutNumber(at, EntryRate(entry), 8);
  *at++ = '%';
  out.append(fields, static_cast<std::size_t>(at - fields));
  const std::string_view method = archive::EntryMethodName(entry).substr(0, 16);
  out.append(16 - method.size(), ' ');
  out += method;
}

std::string FormatEntryLine(const archive::ArchiveEntry& entry) {
  std::string line;
  line.reserve(72);
  AppendEntryLine(line, entry);
  return line;
}

std::string TotalsText(std::int64_t totalUncompressed, std::int64_t totalCompressed) {
  const std::int64_t rate = archive::CompressionRate(totalUncompressed, totalCompressed);
  std::string text("Größe, unkomp.: "_dos);
  text += text::IntToText(totalUncompressed);
  text += "   Größe, komp.: "_dos;
  text += text::IntToText(totalCompressed);
  text += "   Rate: ";
  text += text::IntToText(rate);
  text += " %";
  return text;
}

}  // namespace viewer
