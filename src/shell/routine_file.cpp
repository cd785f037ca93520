/*
 * Converts between the bytes of the routine file, the table of slot lines and the jobs in them.
 * Reading cuts the text into lines and stores those that begin with a key prefix; JobOfSlot later
 * splits such a line into name and file pattern, and SlotTextOf joins them again for the table and
 * the file. One prefix table serves both directions, so what is written can be recognised when
 * read.
 */
#include "shell/routine_file.h"

#include "text/cp437.h"
#include "text/strings.h"

namespace shell {

using namespace text::literals;

namespace {

// The order is the slot numbering: slot 9 is index 8, "^F2=<".
constexpr std::array<std::string_view, kRoutineSlots> kPrefixes = {
    "F2=<",  "F3=<",  "F4=<",  "F5=<",  "F6=<",  "F7=<",  "F8=<",  "F9=<",
    "^F2=<", "^F3=<", "^F4=<", "^F5=<", "^F6=<", "^F7=<", "^F8=<", "^F9=<",
};

std::string Trimmed(std::string_view s) { return text::Strip(s, text::StripMode::Both); }

// The slot (1-16) whose prefix begins the line, 0 for a comment. "^F2=<" never begins with "F2=<".
int SlotOfLine(std::string_view line) {
  for (int slot = 1; slot <= kRoutineSlots; ++slot)
    if (line.starts_with(RoutinePrefix(slot))) return slot;
  return 0;
}

void TakeLine(std::string_view line, RoutineTable& table) {
  const std::string trimmed = text::StripLineEnds(line);
  // The prefix is tested before upper-casing, so f2=<texte> remains a comment while F2=<texte> is
  // stored as F2=<TEXTE>.
  if (const int slot = SlotOfLine(trimmed); slot != 0) table[static_cast<std::size_t>(slot - 1)] = text::UpCaseStr(trimmed);
}

}  // namespace

// A slot outside 1-16 makes at() throw std::out_of_range.
std::string_view RoutinePrefix(int slot) { return kPrefixes.at(static_cast<std::size_t>(slot - 1)); }

std::string RoutineKeyName(int slot) {
  // Slots 1 and 9 both give 0 + 2 = F2, slots 8 and 16 both give 7 + 2 = F9.
  const std::string key = "F" + text::IntToText((slot - 1) % 8 + 2);
  return slot > 8 ? "Ctrl-" + key : key;
}

void ReadRoutineText(std::string_view fileBytes, RoutineTable& table) {
  // Without a Ctrl-Z find returns npos, the largest value, so the minimum is the full size.
  const std::size_t end = std::min(fileBytes.find('\x1A'), fileBytes.size());
  std::string_view rest = fileBytes.substr(0, end);
  // CR LF, LF or CR alone ends a line, as DOS reads text files.
  while (!rest.empty()) {
    const std::size_t lineEnd = rest.find_first_of("\r\n");
    // With no line end left, npos makes substr take the whole rest, so an unterminated last line
    // still counts.
    TakeLine(rest.substr(0, lineEnd), table);
    if (lineEnd == std::string_view::npos) break;
    const bool crLf = rest[lineEnd] == '\r' && lineEnd + 1 < rest.size() && rest[lineEnd + 1] == '\n';
    rest = rest.substr(lineEnd + (crLf ? 2 : 1));
  }
}

RoutineJob JobOfSlot(std::string_view slotText) {
  const std::size_t open = slotText.find('<');
  // An empty slot ends here with an empty job. Without a ">" everything after "<" is the name.
  if (open == std::string_view::npos) return {};
  const std::string_view afterOpen = slotText.substr(open + 1);
  const std::size_t close = afterOpen.find('>');
  if (close == std::string_view::npos) return {Trimmed(afterOpen), ""};
  return {Trimmed(afterOpen.substr(0, close)), Trimmed(afterOpen.substr(close + 1))};
}

// The name must not contain ">", or JobOfSlot would end it there when the text is read back.
std::string SlotTextOf(int slot, const RoutineJob& job) {
  return std::string(RoutinePrefix(slot)) + job.Name + "> " + job.Spec;
}

std::string FormatRoutineFile(const std::array<RoutineJob, kRoutineSlots>& jobs) {
  const std::string indent(11, ' ');
  std::string rule;
  // 45 is the width of the title between its two side bars.
  for (int i = 0; i < 45; ++i) rule += "─"_dos;
  const std::string heading[] = {
      indent + "┌"_dos + rule + "┐"_dos,
      indent + "│  Routinekonfigurationsdatei für "_dos + "TROVAM.EXE" + "  │"_dos,
      indent + "└"_dos + rule + "┘"_dos,
      "",
      "Aufbau:  Funktionstaste=<Archivname> Dateispezifikation",
      "         (^ = [CTRL-])",
      "",
      "Tastenbelegung möglich von [F2] bis [F9] und [CTRL-F2] bis [CTRL-F9]"_dos,
      "",
  };
  std::string file;
  for (const std::string& line : heading) file += line + "\r\n";
  // Empty jobs get a line too, such as "F3=<> ", which reads back as an empty job.
  for (int slot = 1; slot <= kRoutineSlots; ++slot)
    file += SlotTextOf(slot, jobs[static_cast<std::size_t>(slot - 1)]) + "\r\n";
  return file;
}

std::string SlotDisplayText(std::string_view slotText) {
  // "F2=<TEXTE> *.TXT" is cut to "F2=<TEXTE>", then becomes "F2=TEXTE" and finally "F2 = TEXTE".
  std::string word(slotText.substr(0, slotText.find_first_of(" /")));
  std::erase(word, '<');
  std::erase(word, '>');
  if (const std::size_t eq = word.find('='); eq != std::string::npos) word.replace(eq, 1, " = ");
  return word;
}

}  // namespace shell
