#include "viewer/plain_presenter.h"

#include "ui/cp437.h"
#include "ui/strings.h"
#include "viewer/entry_line.h"

namespace viewer {

void PlainPresenter::Line(const std::string& cp437) {
  // Member lines are nearly always plain ASCII, which needs no conversion.
  bool special = false;
  for (const char c : cp437) special |= static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F;
  if (special)
    buffer_ += ui::Cp437ToUtf8(cp437);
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
