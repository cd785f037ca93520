/*
 * Formats the session's switch values, paths, file data and totals as the short texts of the
 * status screen and listings. The functions keep no state: each result depends on the arguments
 * alone, and the caller does the drawing. Most texts bring their own blank on either side, and
 * long values are cut to a fixed length.
 */
#include "shell/labels.h"

#include "text/strings.h"

namespace shell {

// All known labels are nine characters wide, so a new one fully covers the one drawn before it; an
// unknown switch gives "".
std::string MethodLabel(std::string_view m) {
  if (m == "") return " normal  ";
  if (m == "-m0") return " keine   ";
  if (m == "-m2") return " gering  ";
  if (m == "-m3") return " schwach ";
  if (m == "-m4") return " s.schw. ";
  if (m == "-jm") return " s.stark ";
  if (m == "-jm1") return " stark   ";
  return "";
}

std::string SfxLabel(std::string_view s) {
  if (s.empty()) return " aus ";
  if (s == "-je1") return " kurz ";
  // Any other non-empty switch lands here, not just "-je".
  return " lang ";
}

std::string OnOffLabel(bool on) { return on ? " ein " : " aus "; }

std::string UpdateModeLabel(std::string_view mode) {
  if (mode == "u") return " Updt ";
  if (mode == "a") return " Add  ";
  if (mode == "f") return " Frsh ";
  if (mode == "m") return " Move ";
  return "";
}

std::string SourcePathValue(std::string_view p) {
  if (p.empty()) return " keiner ";
  // Up to 22 characters are shown whole; from 23 on, the first 22 stand before "..".
  if (p.size() >= 23) return " " + std::string(p.substr(0, 22)) + ".. ";
  return " " + std::string(p) + " ";
}

std::string FileSpecValue(std::string_view spec) {
  // Tested before the length, so a selection file with a long path is still named by this text and
  // not cut.
  if (spec.find("TROVAM.SEL") != std::string_view::npos) return " Selektionsdatei (Einsehen mit [F6]) ";
  if (spec.size() < 46) return " " + std::string(spec) + " ";
  return " " + std::string(spec.substr(0, 45)) + ".. ";
}

std::string LeftPathValue(std::string_view path) {
  if (path.size() < 46) return " " + std::string(path) + " ";
  // The last 45 characters plus "..", and a blank at each end make 49 columns, which fits the 50
  // available.
  return " .." + std::string(path.substr(path.size() - 45)) + " ";
}

std::string SwitchLineText(std::string_view workDir, std::string_view method, std::string_view subdir,
                           std::string_view sfx, std::string_view crc, bool password) {
  // The subdirectory and CRC switches bring their own leading blank. With "C:\T", "-jm", " -r", ""
  // and " -jt" the result is "-wC:\T -jm -r  -jt"; the empty SFX switch leaves a double blank
  // inside.
  std::string text = " -w" + std::string(workDir) + " " + std::string(method) + std::string(subdir) + " " +
                     std::string(sfx) + std::string(crc) + (password ? " -g" : "");
  return text::Strip(text, text::StripMode::Both);
}

std::string FormatFileLine(std::string_view name, std::int64_t size, std::uint32_t packed) {
  if (name.empty()) return "";
  unsigned time = packed & 0xFFFF, date = packed >> 16;
  // DOS counts years from 1980: 44 stands for 2024, and (44 + 80) % 100 gives the 24 shown.
  unsigned day = date & 31, month = (date >> 5) & 15, year = ((date >> 9) + 80) % 100;
  unsigned hour = time >> 11, minute = (time >> 5) & 63;
  std::string line = text::PadLeft(name, 12) + text::PadRight(text::IntToText(size), 11) + " Bytes  " +
                     text::TwoDigits(day) + "." + text::TwoDigits(month) + "." + text::TwoDigits(year) + " " +
                     text::TwoDigits(hour) + ":" + text::TwoDigits(minute);
  // The columns add up to 12 + 11 + 8 + 8 + 1 + 5 = 45; the cut keeps an overlong name or size
  // from widening the line.
  return line.substr(0, 45);
}

long CompressionRate(std::uint64_t uncompressed, std::uint64_t compressed) {
  // Guards the divisions below.
  if (uncompressed == 0) return 0;
  // Split so that a 64-bit total times 100 does not wrap.
  std::uint64_t percent = compressed / uncompressed * 100 + compressed % uncompressed * 100 / uncompressed;
  // The rate goes negative when packing made the data bigger: 1200 from 1000 gives 100 + 20 = 120
  // percent, so -20. With 250 from 1000 it is 75.
  return 100 - static_cast<long>(percent);
}

}  // namespace shell
