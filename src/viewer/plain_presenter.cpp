#include "viewer/plain_presenter.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/cp437.h"
#include "text/strings.h"
#include "viewer/entry_line.h"

namespace viewer {

namespace {

// True when every byte is 20h-7Eh; tests eight bytes at a time, since this runs for every line.
bool PrintableAscii(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    const std::uint64_t below20 = (w - kOnes * 0x20) & ~w;  // high bit set where a byte < 20h
    const std::uint64_t is7f = ((w ^ (kOnes * 0x7F)) - kOnes) & ~(w ^ (kOnes * 0x7F));
    if ((w | below20 | is7f) & kHigh) return false;
  }
  for (; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c >= 0x7F) return false;
  }
  return true;
}

}  // namespace

void PlainPresenter::Line(const std::string& cp437) {
  // Member lines are nearly always plain ASCII, which needs no conversion.
  if (!PrintableAscii(cp437))
    buffer_ += text::Cp437ToUtf8(cp437);
  else
    buffer_ += cp437;
  buffer_ += '\n';
  if (buffer_.size() >= kFlushSize) Flush();
}

void PlainPresenter::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

void PlainPresenter::NoMatchingFile() { Line("Keine entsprechende(n) Datei(en) gefunden !"); }

bool PlainPresenter::NotAnArchive(const std::string& name) {
  Line(name + " : keine Archiv-Datei !");
  buffer_ += '\n';
  return true;
}

bool PlainPresenter::ShowArchive(const std::string& name, ArchiveLines& lines) {
  Line(name);
  std::string line;
  while (lines.Next(line)) Line(line);
  Line(TotalsText(lines.TotalUncompressed(), lines.TotalCompressed()));
  lines.Close();
  buffer_ += '\n';
  return true;
}

void PlainPresenter::Finish() {
  Flush();
  out_.flush();
}

}  // namespace viewer
