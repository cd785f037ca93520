/*
 * Looks for the menu definition in several host directories, turns its text into the table the
 * menu runs on and later puts tool titles into that table. ReadMenuDefinition takes the first file
 * found and loads it into MenuTable and MenuDefinitionLines; the text is converted to CP437 before
 * it is split and tested line by line. WriteToolTitles relies on the line count from parsing, so
 * it has to run on a table that is already filled.
 */
#include "config/menu_def.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "dos/directory.h"
#include "dos/hostpath.h"
#include "ui/backend.h"
#include "text/cp437.h"
#include "ui/screen.h"
#include "text/strings.h"
#include "ui/window.h"

namespace config {

using namespace text::literals;

ui::MenuDefinition MenuTable;
int MenuDefinitionLines = 0;

namespace {

constexpr std::size_t kReadWidth = 79;  // longer lines are cut there

void EndForMissingFile(int exitCode) {
  // std::exit does not return here, so the screen has to be given up before it.
  ui::DoneScreen();
  std::exit(exitCode);
}

// The file of dir whose name equals name regardless of case; an exact match wins.
std::string FindInDir(const std::string& dir, std::string_view name) {
  if (dir.empty()) return {};
  // The predicate lets only regular files count, so a directory of that name is not taken for the
  // definition.
  const std::string found = dos::HostNameIgnoringCase(
      dir, name, [](const std::string&, const struct stat& target) { return S_ISREG(target.st_mode); });
  return found.empty() ? std::string() : dos::JoinHostPath(dir, found);
}

}  // namespace

std::function<void(int)> MenuFileMissingHandler = EndForMissingFile;

bool ParseDefinitionLine(std::string_view line, std::string& text) {
  const std::string trimmed = text::StripLineEnds(line.substr(0, std::min(line.size(), kReadWidth)));
  // Only a line whose first character is an apostrophe defines something; other lines are passed
  // over, and text keeps its old value.
  if (trimmed.empty() || trimmed[0] != '\'') return false;
  std::string rest = trimmed.substr(1);
  // A closing apostrophe needs text before it: "''" stands for one apostrophe.
  const std::size_t last = rest.rfind('\'');
  // The last apostrophe ends the text and what follows is dropped: 'Datei' x leaves Datei' x after
  // the first cut, last is 5, and Datei remains.
  if (last != std::string::npos && last > 0) rest.resize(last);
  if (rest.size() > ui::kMenuLineLength) rest.resize(ui::kMenuLineLength);
  text = rest;
  return true;
}

void ParseMenuDefinition(std::string_view content, ui::MenuDefinition& table, int& lines) {
  table.fill(std::string());
  lines = 0;
  std::string text;
  while (!content.empty()) {
    const auto end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // A last line without LF has end at npos; npos + 1 would wrap to 0, remove nothing and keep
    // the loop running for ever.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!ParseDefinitionLine(line, text)) continue;
    // Tested before storing, so lines stays at most one below the table size and the end line
    // still has an entry.
    if (lines == kMaxDefinitionLines) break;  // the table is full; the rest cannot be shown anyway
    table[static_cast<std::size_t>(lines++)] = text;
  }
  table[static_cast<std::size_t>(lines)] = "\\\\";
}

bool LoadMenuDefinition(const std::string& hostPath, ui::MenuDefinition& table, int& lines) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  std::stringstream content;
  content << in.rdbuf();
  ParseMenuDefinition(text::TextFileToCp437(content.str()), table, lines);
  return true;
}

std::string FindMenuDefinition(const DefinitionSearch& where) {
  if (auto p = FindInDir(where.CurrentDir, kMenuDefinitionName); !p.empty()) return p;
  if (auto p = FindInDir(where.ProgramDir, kMenuDefinitionName); !p.empty()) return p;
  for (const auto& dir : where.PathDirs)
    if (auto p = FindInDir(dir, kMenuDefinitionName); !p.empty()) return p;
  return {};
}

bool ReadMenuDefinition(const DefinitionSearch& where) {
  const std::string path = FindMenuDefinition(where);
  // A file that is found but cannot be opened is treated like a missing one.
  if (path.empty() || !LoadMenuDefinition(path, MenuTable, MenuDefinitionLines)) {
    ui::MessageBox(11, "  Menüdefinitionsdatei TROVAM.DEF nicht gefunden !  \x01"_dos, "Kann nicht weitermachen..."_dos, "",
                   ui::PalYellow, ui::PalYellow, ui::PalRed, true, 0);
    // The default handler never comes back; the return below serves a replaced or empty one.
    // Calling an empty std::function would throw, hence the test.
    if (MenuFileMissingHandler) MenuFileMissingHandler(kMenuFileMissingExitCode);
    return false;
  }
  return true;
}

void WriteToolTitles(ui::MenuDefinition& table, int lines, const std::array<std::string, 10>& titles) {
  // Only entries with all ten tool lines inside the definition; the end line behind stays.
  for (int k = 0; k + 11 < lines; ++k) {
    // With 12 lines only k = 0 passes the bound, and its titles fill indexes 2 to 11; index 1 is
    // left alone.
    if (text::UpCaseStr(table[static_cast<std::size_t>(k)]).find("\\ TOOLS") == std::string::npos) continue;
    for (int t = 0; t < 10; ++t)
      table[static_cast<std::size_t>(k + 2 + t)] = " " + text::PadLeft(titles[static_cast<std::size_t>(t)], 20);
  }
}

}  // namespace config
