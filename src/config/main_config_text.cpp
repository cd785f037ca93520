// The text of TROVAM.CNF: reading its keyword lines and producing the 41 lines the shell writes.
#include <array>

#include "config/main_config.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace config {

using namespace text::literals;

namespace {

enum class Key {
  AutoSave, ArchiveDir, Printer, Editor, Lister, Scanner, ArchiveName, FileSpec, Source,
  Subdirs, ArjSw, Version
};

struct Keyword {
  std::string_view Text;  // upper case, with "="
  Key Field;
};

constexpr std::array<Keyword, 12> kKeywords = {{
    {"AUTOMATISCHES SICHERN=", Key::AutoSave},
    {"ARCHIVE=", Key::ArchiveDir},
    {"DRUCKER=", Key::Printer},
    {"EDITOR=", Key::Editor},
    {"LISTER=", Key::Lister},
    {"SCANNER=", Key::Scanner},
    {"STARC=", Key::ArchiveName},
    {"STFILES=", Key::FileSpec},
    {"STQUELL=", Key::Source},
    {"UNTERVERZEICHNISSE=", Key::Subdirs},
    {"VARIABLE=", Key::ArjSw},
    {"VERSION=", Key::Version},
}};

// Splits the file into lines: CR LF or LF alone end a line, Ctrl-Z ends the file. Each line keeps
// at most its first kConfigLineWidth characters; the rest of a longer line is skipped.
std::vector<std::string> ReadLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\x1A') break;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
      any = false;
      continue;
    }
    any = true;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (line.size() < kConfigLineWidth) line.push_back(c);
  }
  if (any) lines.push_back(line);
  return lines;
}

void NormaliseVersion(config::SessionSettings& s) {
  if (s.ArjVersion != "2.4") s.ArjVersion = "2.3";
  s.ArjVersion24 = s.ArjVersion == "2.4";
}

// A path value is taken only when it fits; a cut path would name another file.
bool StorePath(std::string& field, const std::string& value, std::string_view keyword,
               ConfigReadReport& report) {
  if (value.size() > kPathWidth) {
    report.RefusedKeywords.emplace_back(keyword.substr(0, keyword.size() - 1));
    return false;
  }
  field = value;
  return true;
}

}  // namespace

void DerivePrinterPort(config::SessionSettings& s) {
  const std::string head = text::UpCaseStr(s.PrinterName.substr(0, 3));
  if (head == "PRN") {
    s.PrinterName = "PRN";
    s.PrinterPort = 0;
  } else if (head == "LPT") {
    const char digit = s.PrinterName.size() > 3 ? s.PrinterName[3] : ' ';
    s.PrinterPort = (digit >= '0' && digit <= '9') ? static_cast<std::uint8_t>(digit - '0' - 1) : 255;
    s.PrinterName = s.PrinterName.substr(0, 4);
  } else {
    s.PrinterPort = 255;
  }
}

ConfigReadReport ApplyMainConfigText(std::string_view text, config::SessionSettings& s) {
  ConfigReadReport report;
  bool haveStarc = false;
  std::string starc;
  for (const std::string& raw : ReadLines(text)) {
    const std::string line = text::Strip(raw, text::StripMode::Both);
    const std::string upper = text::UpCaseStr(line);
    const Keyword* found = nullptr;
    for (const Keyword& k : kKeywords)
      if (upper.starts_with(k.Text)) found = &k;
    if (!found) continue;
    // The keyword itself ends in the first "=", so the value starts right behind it.
    const std::string value = line.substr(found->Text.size());
    switch (found->Field) {
      case Key::AutoSave:
        if (upper.substr(found->Text.size()) == "JA") s.AutoSave = true;
        break;
      case Key::ArchiveDir: StorePath(s.ArchiveDir, value, found->Text, report); break;
      case Key::Printer: StorePath(s.PrinterName, value, found->Text, report); break;
      case Key::Editor: StorePath(s.EditorPath, value, found->Text, report); break;
      case Key::Lister: StorePath(s.ListerPath, value, found->Text, report); break;
      case Key::Scanner: StorePath(s.ScannerPath, value, found->Text, report); break;
      case Key::ArchiveName:
        if (StorePath(starc, value, found->Text, report)) haveStarc = true;
        break;
      case Key::FileSpec: s.FileSpec = value.substr(0, 127); break;
      case Key::Source: StorePath(s.SourcePath, value, found->Text, report); break;
      case Key::Subdirs: s.SubdirSwitch = value.substr(0, 4) == "EIN" ? " -r" : ""; break;
      case Key::ArjSw: s.ArjSwValue = value.substr(0, 255); break;
      case Key::Version: s.ArjVersion = value.substr(0, 3); break;
    }
    NormaliseVersion(s);
  }

  s.ConfiguredArchiveDir = s.ArchiveDir;
  DerivePrinterPort(s);
  s.ConfiguredPrinterName = s.PrinterName;
  s.ConfiguredEditorPath = s.EditorPath;
  s.ConfiguredListerPath = s.ListerPath;
  s.ConfiguredScannerPath = s.ScannerPath;

  // Without a STARC line the current archive keeps its name and moves to the archive directory;
  // a name with a drive stays as written.
  const std::string name = haveStarc ? starc : text::NamePart(s.ArchiveName);
  if (name.find(':') != std::string::npos)
    s.ArchiveName = name;
  else if (!name.empty())
    s.ArchiveName = text::JoinPath(s.ArchiveDir, name);
  return report;
}

void SetMainConfigDefaults(config::SessionSettings& s) {
  s.ArchiveDir = s.ProgramDir;
  s.ListerPath = text::JoinPath(s.ProgramDir, "LIST.COM");
  s.ArchiveName = "NAMENLOS";
  s.FileSpec = "*.*";
  s.SourcePath = "";
  s.EditorPath = text::JoinPath(s.ProgramDir, "KLEDIT.COM");
  s.ScannerPath = "SCAN.EXE";
  s.PrinterName = "LPT1";
  s.PrinterPort = 0;
  s.ArjSwValue = "";
  s.WorkDir = s.TempDir;
  s.ArjVersion = "2.3";
  s.ArjVersion24 = false;
  s.SubdirSwitch = "";
  s.ConfiguredArchiveDir = s.ArchiveDir;
  s.ConfiguredPrinterName = s.PrinterName;
  s.ConfiguredEditorPath = s.EditorPath;
  s.ConfiguredListerPath = s.ListerPath;
  s.ConfiguredScannerPath = s.ScannerPath;
}

std::vector<std::string> OverlongConfigFields(const config::SessionSettings& s) {
  std::vector<std::string> fields;
  auto check = [&](const std::string& value, const char* keyword) {
    if (value.size() > kPathWidth) fields.emplace_back(keyword);
  };
  check(s.ArchiveDir, "ARCHIVE");
  check(s.PrinterName, "DRUCKER");
  check(s.EditorPath, "EDITOR");
  check(s.ListerPath, "LISTER");
  check(s.ScannerPath, "SCANNER");
  check(text::BaseName(s.ArchiveName), "STARC");
  check(s.SourcePath, "STQUELL");
  // The reader keeps kConfigLineWidth characters of a line.
  if (s.FileSpec.size() > kConfigLineWidth - 8) fields.emplace_back("STFILES");
  if (s.ArjSwValue.size() > kConfigLineWidth - 9) fields.emplace_back("VARIABLE");
  return fields;
}

std::string FormatMainConfig(const config::SessionSettings& s) {
  std::string out;
  auto line = [&](std::string_view text) {
    out += text;
    out += "\r\n";
  };
  line("           ┌──────────────────────────────────────────────┐"_dos);
  line("           │  Standardkonfigurationsdatei für TROVAM.EXE  │"_dos);
  line("           └──────────────────────────────────────────────┘"_dos);
  line("");
  line("Aufbau:  Schlüsselwort=Parameter"_dos);
  line("");
  line("Sollen bei Programmende automatisch alle Einstellungen gespeichert werden?"_dos);
  line(std::string("AUTOMATISCHES SICHERN=") + (s.AutoSave ? "JA" : "NEIN"));
  line("");
  line("Pfad, in dem die Archive standardmäßig abgelegt werden sollen:"_dos);
  line("ARCHIVE=" + s.ArchiveDir);
  line("");
  line("Druckerschnittstelle (auch Dateinamen möglich):"_dos);
  line("DRUCKER=" + s.PrinterName);
  line("");
  line("Externer Texteditor:"_dos);
  line("EDITOR=" + s.EditorPath);
  line("");
  line("Listprogramm zur Anzeige von Dateien:"_dos);
  line("LISTER=" + s.ListerPath);
  line("");
  line("Virenscanner (empfohlen: Scan von McAfee):"_dos);
  line("SCANNER=" + s.ScannerPath);
  line("");
  line("Default-Archivname (ohne Extension):"_dos);
  line("STARC=" + text::BaseName(s.ArchiveName));
  line("");
  line("Default-Dateispezifikation (Wildcards erlaubt):"_dos);
  line("STFILES=" + s.FileSpec);
  line("");
  line("Quellpfad (s. Dokumentation):"_dos);
  line("STQUELL=" + s.SourcePath);
  line("");
  line("Unterverzeichnisse bei Archivierungen berücksichtigen (Switch -r):"_dos);
  line(std::string("UNTERVERZEICHNISSE=") + (s.SubdirSwitch == " -r" ? "EIN" : "AUS"));
  line("");
  line("Von ARJ zu benutzende Umgebungsvariable ARJ_SW:"_dos);
  line("VARIABLE=" + s.ArjSwValue);
  line("");
  line("Benutzte ARJ-Version (2.30 = 2.3; 2.39/2.4x = 2.4):"_dos);
  line("VERSION=" + s.ArjVersion);
  return out;
}

}  // namespace config
