/*
 * Keeps the ten user tools in Tools and converts them from and to the comma-separated text of
 * TOOLMEN.TOO. LoadTools locates the file, turns its text into CP437 and lets ParseToolFile fill
 * the entries; FormatToolFile is the way back for saving. Nothing is quoted or escaped, so a comma
 * inside a field would shift the fields behind it on the next reading.
 */
#include "shell/tools_file.h"

#include <fstream>
#include <sstream>

#include "dos/files.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/program.h"
#include "shell/locate.h"
#include "config/session.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace shell {
using config::Session;

using namespace text::literals;

std::array<ToolEntry, 10> Tools;

// The first three commas bound title, command and parameters, while the flags are the characters
// on either side of the last comma. "Edit,KLEDIT.COM,%D,1,0" gives wait from the "1" before it and
// swap from the "0" behind it. Entries without a line of their own keep what they held.
void ParseToolFile(std::string_view text, std::array<ToolEntry, 10>& tools) {
  std::size_t next = 0;
  std::size_t start = 0;
  while (start <= text.size() && next < tools.size()) {
    std::size_t end = text.find('\n', start);
    std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    // A last line without a line end sets start past the size, which ends the loop.
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = text::Strip(line.substr(0, 255), text::StripMode::Both);
    // An unused tool is written as ",,,0,0", which is not empty, so it keeps its slot and the
    // later tools their numbers.
    if (line.empty() || line[0] == ';') continue;
    ToolEntry entry;
    std::size_t c1 = line.find(',');
    std::size_t c2 = c1 == std::string::npos ? std::string::npos : line.find(',', c1 + 1);
    std::size_t c3 = c2 == std::string::npos ? std::string::npos : line.find(',', c2 + 1);
    std::size_t last = line.rfind(',');
    entry.ToolTitle = text::Strip(line.substr(0, c1), text::StripMode::Both).substr(0, 20);
    if (c1 != std::string::npos) entry.ToolCommand = line.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    if (c2 != std::string::npos) entry.ToolParams = line.substr(c2 + 1, c3 == std::string::npos ? std::string::npos : c3 - c2 - 1);
    if (last != std::string::npos && last > 0) entry.ToolWait = line[last - 1] == '1';
    if (last != std::string::npos && last + 1 < line.size()) entry.ToolSwap = line[last + 1] == '1';
    tools[next++] = entry;
  }
}

std::string FormatToolFile(const std::array<ToolEntry, 10>& tools) {
  std::string text;
  auto line = [&text](std::string_view s) {
    text += s;
    text += "\r\n";
  };
  line("; Benutzerdefinierte Werkzeuge für das Menü TOOLS von TROVAM.EXE"_dos);
  line(";  ┌───────────────────────────┐"_dos);
  line(";  │ Toolmenü-Definitionsdatei │"_dos);
  line(";  └───────────────────────────┘"_dos);
  line(";  Aufbau: Titel,Befehl,Parameter,nach Beendigung warten,Speicher auslagern");
  line(";");
  for (const ToolEntry& tool : tools)
    line(tool.ToolTitle + "," + tool.ToolCommand + "," + tool.ToolParams + "," + (tool.ToolWait ? "1" : "0") + "," +
         (tool.ToolSwap ? "1" : "0"));
  return text;
}

std::array<std::string, 10> ToolTitles() {
  std::array<std::string, 10> titles;
  for (std::size_t i = 0; i < Tools.size(); ++i) titles[i] = Tools[i].ToolTitle;
  return titles;
}

std::string FindToolFile() {
  if (dos::FileExists("TOOLMEN.TOO")) return dos::FullDosPath("TOOLMEN.TOO");
  // The user's own copy comes before the package's when the program directory is not writable.
  for (const std::string& dir : dos::ProgramFileDirectories(Session.ProgramDir))
    if (std::string own = text::JoinPath(dir, "TOOLMEN.TOO"); dos::FileExists(own)) return own;
  return SearchFile("TOOLMEN.TOO");
}

// False also when the file is found but cannot be opened; Tools then stays unchanged.
bool LoadTools() {
  std::string path = FindToolFile();
  if (path.empty()) return false;
  std::ifstream in(dos::HostPathOf(path), std::ios::binary);
  if (!in) return false;
  std::stringstream text;
  text << in.rdbuf();
  ParseToolFile(text::TextFileToCp437(text.str()), Tools);
  return true;
}

}  // namespace shell
