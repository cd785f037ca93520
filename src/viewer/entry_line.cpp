#include "viewer/entry_line.h"

#include "archive/directory_reader.h"
#include "archive/method_names.h"
#include "ui/cp437.h"
#include "ui/strings.h"

namespace viewer {

using namespace ui::literals;

namespace {

constexpr std::uint8_t kZipEndRecord = 99;

std::string Number(std::int64_t n, int width) { return ui::PadRight(ui::IntToText(n), width); }

}  // namespace

std::string FormatName(const std::string& name) {
  const auto dot = name.find('.');
  if (dot == std::string::npos) return ui::PadLeft(name, 13);
  return ui::PadLeft(ui::PadLeft(name.substr(0, dot), 8) + name.substr(dot), 13);
}

std::int64_t EntryRate(const archive::ArchiveEntry& entry) {
  if (entry.Method == kZipEndRecord || entry.UncompressedSize == 0) return 0;
  return archive::CompressionRate(entry.UncompressedSize, entry.CompressedSize);
}

std::string FormatEntryLine(const archive::ArchiveEntry& entry) {
  const std::uint32_t date = entry.DateTime >> 16;
  const int day = static_cast<int>(date & 31);
  const int month = static_cast<int>((date >> 5) & 15);
  // Two digits whatever the century: 1994 shows 94, 2026 shows 26.
  const int year = static_cast<int>(1980 + (date >> 9)) % 100;

  std::string line = FormatName(entry.Name);
  line += "   ";
  line += Number(day, 2) + ".";
  line += Number(month, 2) + ". ";
  line += ui::TwoDigits(year);
  line += Number(entry.UncompressedSize, 10);
  line += Number(entry.CompressedSize, 10);
  line += Number(EntryRate(entry), 8) + "%";
  line += ui::PadRight(archive::MethodName(entry.Method), 16);
  return line;
}

std::string TotalsText(std::int64_t totalUncompressed, std::int64_t totalCompressed) {
  const std::int64_t rate = archive::CompressionRate(totalUncompressed, totalCompressed);
  std::string text("Größe, unkomp.: "_dos);
  text += ui::IntToText(totalUncompressed);
  text += "   Größe, komp.: "_dos;
  text += ui::IntToText(totalCompressed);
  text += "   Rate: ";
  text += ui::IntToText(rate);
  text += " %";
  return text;
}

}  // namespace viewer
