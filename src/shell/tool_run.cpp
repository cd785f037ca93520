// Running the user's tools: the "?" question, the placeholders as data, the wait after the run.
#include "config/colours.h"
#include "config/menu_def.h"
#include "config/session.h"
#include "dos/find.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "dos/program_lookup.h"
#include "shell/arj_compose.h"
#include "shell/dos_shell.h"
#include "shell/main_loop.h"
#include "shell/package_programs.h"
#include "shell/tool_menu.h"
#include "shell/tools_file.h"
#include "text/cp437.h"
#include "text/strings.h"
#include "ui/screen.h"

namespace shell {
using config::Session;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsExtensionChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '~' ||
         c == '-';
}

// The host form of a DOS path; its CP437 text in UTF-8 when no drive maps it.
std::string HostFormOf(std::string_view dosPath) {
  const std::string host = dos::HostPathOf(dosPath);
  return host.empty() ? text::Cp437ToUtf8(dosPath) : host;
}

// "%D": every word of FileSpec as the host names it matches; a list file ("!" + path) as the host
// path behind its "!".
std::vector<std::string> FileSpecWords() {
  std::vector<std::string> words;
  const std::string& spec = Session.FileSpec;
  std::size_t i = 0;
  while (i < spec.size()) {
    while (i < spec.size() && IsBlank(spec[i])) ++i;
    std::size_t end = i;
    while (end < spec.size() && !IsBlank(spec[end])) ++end;
    if (end == i) break;
    const std::string_view word = std::string_view(spec).substr(i, end - i);
    if (word.size() > 1 && word.front() == '!') {
      words.push_back("!" + HostFormOf(word.substr(1)));
    } else {
      for (std::string& name : dos::HostNamesMatching(word)) words.push_back(std::move(name));
    }
    i = end;
  }
  return words;
}

// A DOS extension written right behind "%A" (".ARJ"): the archive file is then found the DOS way,
// whatever the letter case of its host name. Empty when none stands there.
std::string_view GluedExtension(std::string_view params, std::size_t at) {
  if (at >= params.size() || params[at] != '.') return {};
  std::size_t end = at + 1;
  while (end < params.size() && IsExtensionChar(params[end])) ++end;
  if (end == at + 1 || end - at - 1 > 3) return {};
  return params.substr(at, end - at);
}

// "%A": the archive's host path without its extension, or with the extension written behind it.
std::string ArchiveData(std::string_view gluedExtension) {
  if (!gluedExtension.empty()) return HostFormOf(Session.ArchiveName + std::string(gluedExtension));
  std::string host = HostFormOf(ArchivePath());
  const std::size_t slash = host.rfind('/');
  const std::size_t dot = host.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) host.erase(dot);
  return host;
}

// The host program of a DOS program name (LUPE.EXE, KLEDIT.COM): the package's or one along PATH.
std::string PackageProgram(std::string_view word) {
  const std::string ext = text::UpCaseStr(text::ExtPart(word));
  if ((ext != ".EXE" && ext != ".COM") || word.find_first_of("\\:") != std::string_view::npos) return {};
  const std::string found = FindTool(word);
  return found.empty() ? std::string() : dos::HostProgramFile(found);
}

}  // namespace

std::vector<dos::CommandPiece> ToolCommandPieces(std::string_view command, std::string_view params) {
  std::vector<dos::CommandPiece> pieces;
  auto typed = [&pieces](std::string_view text) {
    if (text.empty()) return;
    if (pieces.empty() || pieces.back().IsData) pieces.push_back({});
    pieces.back().Typed += text;
  };
  auto data = [&pieces](std::vector<std::string> words) { pieces.push_back({{}, std::move(words), true}); };

  const std::string line = text::Strip(command, text::StripMode::Both);
  const std::string program = line.substr(0, line.find_first_of(" \t"));
  if (const std::string host = PackageProgram(program); !host.empty()) {
    data({host});
    typed(std::string_view(line).substr(program.size()));
  } else {
    typed(line);
  }
  typed(" ");

  const std::string upper = text::UpCaseStr(params);
  const std::size_t fileSpecAt = upper.find("%D"), archiveAt = upper.find("%A");
  std::size_t at = 0;
  while (at < params.size()) {
    const std::size_t d = fileSpecAt >= at ? fileSpecAt : std::string::npos;
    const std::size_t a = archiveAt >= at ? archiveAt : std::string::npos;
    const std::size_t next = std::min(d, a);
    if (next == std::string::npos) break;
    typed(params.substr(at, next - at));
    if (next == d) {
      data(FileSpecWords());
      at = next + 2;
    } else {
      const std::string_view glued = GluedExtension(params, next + 2);
      data({ArchiveData(glued)});
      at = next + 2 + glued.size();
    }
  }
  if (at < params.size()) typed(params.substr(at));
  return pieces;
}

void ToolsIntoMenu() { config::WriteToolTitles(config::MenuTable, config::MenuDefinitionLines, ToolTitles()); }

void RunTool(int n) {
  if (n < 1 || n > static_cast<int>(Tools.size())) return;
  ToolEntry& tool = Tools[static_cast<std::size_t>(n - 1)];
  // An entry without a command has nothing to run (the empty command would start a shell).
  if (text::Strip(tool.ToolCommand, text::StripMode::Both).empty()) return;
  std::string params = tool.ToolParams;
  if (text::Strip(params, text::StripMode::Both) == "?") {
    std::string typed = tool.ToolLastParams;
    if (!PromptToolLine(" Parameter => ", typed)) return;
    tool.ToolLastParams = typed;
    params = typed;
  }
  if (tool.ToolWait) ui::ClearDosScreen();
  ui::CursorNormal();
  const std::string command = text::Strip(tool.ToolCommand, text::StripMode::Both);
  const bool keepPatterns = SearchesOwnPatterns(command.substr(0, command.find_first_of(" \t")));
  dos::RunUserCommandWithData(ToolCommandPieces(tool.ToolCommand, params), tool.ToolSwap && Session.SwapEnabled,
                              Session.SwapMethod, keepPatterns);
  if (tool.ToolWait) {
    ui::WriteLine();
    ui::AnyKeyPrompt(config::Colours.MainBarColour.Fg, config::Colours.MainBarColour.Bg, 65535);
  }
}

void BindToolFunctions() {
  BindMenuFunction(8, 1, EditTools);
  for (int n = 1; n <= 10; ++n) BindMenuFunction(8, n + 1, [n] { RunTool(n); });
}

}  // namespace shell
