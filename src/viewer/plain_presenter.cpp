#include "viewer/plain_presenter.h"

#include "ui/cp437.h"
#include "ui/strings.h"
#include "viewer/entry_line.h"

namespace viewer {

void PlainPresenter::Line(const std::string& cp437) {
  out_ << ui::Cp437ToUtf8(cp437) << '\n';
}

void PlainPresenter::NoMatchingFile() { Line("Keine entsprechende(n) Datei(en) gefunden !"); }

bool PlainPresenter::NotAnArchive(const std::string& name) {
  Line(name + " : keine Archiv-Datei !");
  out_ << '\n';
  return true;
}

bool PlainPresenter::ShowArchive(const std::string& name, ArchiveLines& lines) {
  Line(name);
  std::string line;
  while (lines.Next(line)) Line(line);
  Line(TotalsText(lines.TotalUncompressed(), lines.TotalCompressed()));
  lines.Close();
  out_ << '\n';
  return true;
}

void PlainPresenter::Finish() { out_.flush(); }

}  // namespace viewer
