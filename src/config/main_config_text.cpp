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

struct ConfigLine {
  std::string Text;   // the first kConfigLineWidth characters, as the reader takes them
  std::string Whole;  // the whole line as it stands in the file
  bool Cut() const { return Whole.size() > Text.size(); }
};

// Splits the file into lines: CR LF or LF alone end a line, Ctrl-Z ends the file. Each line keeps
// at most its first kConfigLineWidth characters; the rest of a longer line is skipped.
std::vector<ConfigLine> ReadLines(std::string_view text) {
  std::vector<ConfigLine> lines;
  ConfigLine line;
  bool any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\x1A') break;
    if (c == '\n') {
      lines.push_back(line);
      line = ConfigLine{};
      any = false;
      continue;
    }
    any = true;
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (line.Text.size() < kConfigLineWidth) line.Text.push_back(c);
    line.Whole.push_back(c);
  }
  if (any) lines.push_back(line);
  return lines;
}

// Fields that hold whole text values: a cut value would be another value.
bool IsTextField(Key key) { return key != Key::AutoSave && key != Key::Subdirs && key != Key::Version; }

// The line the writer writes for a keyword.
std::string WrittenLine(Key key, const config::SessionSettings& s) {
  switch (key) {
    case Key::AutoSave: return std::string("AUTOMATISCHES SICHERN=") + (s.AutoSave ? "JA" : "NEIN");
    case Key::ArchiveDir: return "ARCHIVE=" + s.ArchiveDir;
    case Key::Printer: return "DRUCKER=" + s.PrinterName;
    case Key::Editor: return "EDITOR=" + s.EditorPath;
    case Key::Lister: return "LISTER=" + s.ListerPath;
    case Key::Scanner: return "SCANNER=" + s.ScannerPath;
    case Key::ArchiveName: return "STARC=" + text::BaseName(s.ArchiveName);
    case Key::FileSpec: return "STFILES=" + s.FileSpec;
    case Key::Source: return "STQUELL=" + s.SourcePath;
    case Key::Subdirs: return std::string("UNTERVERZEICHNISSE=") + (s.SubdirSwitch == " -r" ? "EIN" : "AUS");
    case Key::ArjSw: return "VARIABLE=" + s.ArjSwValue;
    case Key::Version: return "VERSION=" + s.ArjVersion;
  }
  return {};
}

const Keyword& KeywordOf(Key key) {
  for (const Keyword& k : kKeywords)
    if (k.Field == key) return k;
  return kKeywords.front();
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
  // No printer named (an empty or missing DRUCKER line) is the first port, as without a file:
  // an empty name would send the print-out to a file without a name.
  if (s.PrinterName.empty()) s.PrinterName = "LPT1";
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
  std::vector<std::pair<Key, std::string>> refused;  // keyword and its whole line
  for (const ConfigLine& raw : ReadLines(text)) {
    const std::string line = text::StripLineEnds(raw.Text);
    const std::string upper = text::UpCaseStr(line);
    const Keyword* found = nullptr;
    for (const Keyword& k : kKeywords)
      if (upper.starts_with(k.Text)) found = &k;
    if (!found) continue;
    // A text value cut at the line's end would be another value: it is refused like an
    // overlong path.
    if (raw.Cut() && IsTextField(found->Field)) {
      const std::string keyword(found->Text.substr(0, found->Text.size() - 1));
      report.RefusedKeywords.push_back(keyword);
      report.RefusedLongLines.push_back(keyword);
      refused.emplace_back(found->Field, raw.Whole);
      continue;
    }
    // The keyword itself ends in the first "=", so the value starts right behind it.
    const std::string value = line.substr(found->Text.size());
    bool taken = true;
    switch (found->Field) {
      case Key::AutoSave:
        if (upper.substr(found->Text.size()) == "JA") s.AutoSave = true;
        break;
      case Key::ArchiveDir: taken = StorePath(s.ArchiveDir, value, found->Text, report); break;
      case Key::Printer: taken = StorePath(s.PrinterName, value, found->Text, report); break;
      case Key::Editor: taken = StorePath(s.EditorPath, value, found->Text, report); break;
      case Key::Lister: taken = StorePath(s.ListerPath, value, found->Text, report); break;
      case Key::Scanner: taken = StorePath(s.ScannerPath, value, found->Text, report); break;
      case Key::ArchiveName:
        taken = StorePath(starc, value, found->Text, report);
        if (taken) haveStarc = true;
        break;
      case Key::FileSpec: s.FileSpec = value; break;
      case Key::Source: taken = StorePath(s.SourcePath, value, found->Text, report); break;
      case Key::Subdirs: s.SubdirSwitch = value.substr(0, 4) == "EIN" ? " -r" : ""; break;
      case Key::ArjSw: s.ArjSwValue = value; break;
      case Key::Version: s.ArjVersion = value.substr(0, 3); break;
    }
    // A later line of the same keyword wins, whether it is taken or kept.
    std::erase_if(refused, [&](const auto& r) { return r.first == found->Field; });
    if (!taken) refused.emplace_back(found->Field, raw.Whole);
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
  for (const auto& [key, whole] : refused)
    report.KeptLines.push_back({std::string(KeywordOf(key).Text), whole, WrittenLine(key, s)});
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

std::vector<std::string> UnwritableConfigFields(const config::SessionSettings& s) {
  std::vector<std::string> fields;
  for (const Keyword& k : kKeywords) {
    const std::string line = WrittenLine(k.Field, s);
    if (line.find_first_of(std::string_view("\r\n\0\x1A", 4)) != std::string::npos)
      fields.emplace_back(k.Text.substr(0, k.Text.size() - 1));
  }
  return fields;
}

std::string FormatMainConfig(const config::SessionSettings& s, const std::vector<KeptConfigLine>& kept) {
  std::string out;
  auto line = [&](std::string_view text) {
    out += text;
    out += "\r\n";
  };
  // A keyword's line, or the line the reader refused while the setting is as it was read.
  auto keyLine = [&](Key key) {
    const std::string written = WrittenLine(key, s);
    for (const KeptConfigLine& k : kept)
      if (k.Keyword == KeywordOf(key).Text && k.LineAtRead == written) return line(k.Line);
    line(written);
  };
  line("           ┌──────────────────────────────────────────────┐"_dos);
  line("           │  Standardkonfigurationsdatei für TROVAM.EXE  │"_dos);
  line("           └──────────────────────────────────────────────┘"_dos);
  line("");
  line("Aufbau:  Schlüsselwort=Parameter"_dos);
  line("");
  line("Sollen bei Programmende automatisch alle Einstellungen gespeichert werden?"_dos);
  keyLine(Key::AutoSave);
  line("");
  line("Pfad, in dem die Archive standardmäßig abgelegt werden sollen:"_dos);
  keyLine(Key::ArchiveDir);
  line("");
  line("Druckerschnittstelle (auch Dateinamen möglich):"_dos);
  keyLine(Key::Printer);
  line("");
  line("Externer Texteditor:"_dos);
  keyLine(Key::Editor);
  line("");
  line("Listprogramm zur Anzeige von Dateien:"_dos);
  keyLine(Key::Lister);
  line("");
  line("Virenscanner (empfohlen: Scan von McAfee):"_dos);
  keyLine(Key::Scanner);
  line("");
  line("Default-Archivname (ohne Extension):"_dos);
  keyLine(Key::ArchiveName);
  line("");
  line("Default-Dateispezifikation (Wildcards erlaubt):"_dos);
  keyLine(Key::FileSpec);
  line("");
  line("Quellpfad (s. Dokumentation):"_dos);
  keyLine(Key::Source);
  line("");
  line("Unterverzeichnisse bei Archivierungen berücksichtigen (Switch -r):"_dos);
  keyLine(Key::Subdirs);
  line("");
  line("Von ARJ zu benutzende Umgebungsvariable ARJ_SW:"_dos);
  keyLine(Key::ArjSw);
  line("");
  line("Benutzte ARJ-Version (2.30 = 2.3; 2.39/2.4x = 2.4):"_dos);
  keyLine(Key::Version);
  return out;
}

}  // namespace config
