// The routine table and the text of TROVAM.ROU: sixteen jobs bound to F2-F9 and Ctrl-F2-Ctrl-F9,
// each an archive name and the files to update in it. Pure text work, no files and no screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

inline constexpr int kRoutineSlots = 16;

// Slot 1-8 belong to F2-F9, slot 9-16 to Ctrl-F2-Ctrl-F9 (index slot - 1). A slot holds the line
// of the routine file as read, trimmed and upper-cased; empty means no line was read for it.
using RoutineTable = std::array<std::string, kRoutineSlots>;

// "F2=<" ... "F9=<", "^F2=<" ... "^F9=<" for slot 1-16.
std::string_view RoutinePrefix(int slot);
// "F2" ... "F9", "Ctrl-F2" ... "Ctrl-F9": the key as prompts and reports name it.
std::string RoutineKeyName(int slot);

// Reads the text of a routine file over the table: a line that begins, after its blanks at both
// ends are removed, with a key prefix (exact upper case) fills that key's slot with its upper-cased
// text; a later line for the same key wins. Other lines are comments; slots without a line keep
// their content. Lines end at LF (a CR before it is dropped), Ctrl-Z ends the file. Lines are kept
// whole, however long: a cut line would name another archive or other files.
void ReadRoutineText(std::string_view fileBytes, RoutineTable& table);

// One job: the archive's base name (in ArchiveDir) and the file specification for ARJ.
struct RoutineJob {
  std::string Name;
  std::string Spec;
  bool Empty() const { return Name.empty() && Spec.empty(); }
};

// The job of a slot: the name between the first "<" and the first ">", the file pattern after
// that ">", both without blanks at their ends.
RoutineJob JobOfSlot(std::string_view slotText);

// The slot text of a job, as the file stores it: prefix + name + "> " + file pattern.
std::string SlotTextOf(int slot, const RoutineJob& job);

// The whole file as written: the nine lines of the heading, then one line per slot; CP437, CR LF.
std::string FormatRoutineFile(const std::array<RoutineJob, kRoutineSlots>& jobs);

// What the routine menu shows for a slot: its first word (up to a blank or "/") without "<" and
// ">", with a blank on each side of the first "=" ("F2 = TEXTE").
std::string SlotDisplayText(std::string_view slotText);

}  // namespace shell
