/*
 * Resolves a command word to a host file by trying candidate DOS names directory by directory.
 * SearchDirectories fixes the order of the directories and calls back for each one;
 * FindProgramFile's callback tries one name, FindCommandWord's one name per extension. Both go
 * through FoundIn to ProgramIn, which does the host lookup and also serves HostProgramFile. Kind
 * None tells the search to go on, so the first hit ends it.
 */
#include "dos/program_lookup.h"

#include <sys/stat.h>

#include "dos/hostpath.h"
#include "dos/directory.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

namespace {

bool IsRegularFile(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsExecutable(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

bool HasDirectoryPart(std::string_view name) {
  return name.find_first_of("\\/:") != std::string_view::npos;
}

// The host file of one DOS name in one host directory; empty when there is none.
std::string ProgramIn(const std::string& hostDir, std::string_view dosName) {
  // The usual case without listing the directory: "ARJ.EXE" is the executable "arj".
  const std::string ext = text::UpCaseStr(text::ExtPart(dosName));
  if (ext == ".EXE" || ext == ".COM") {
    const std::string lower = JoinHostPath(hostDir, text::Cp437ToUtf8(text::LowCaseStr(text::BaseName(dosName))));
    // A file spelled exactly like the DOS name goes before the one without extension: with both
    // "ARJ.EXE" and "arj" present, this test fails and the lookup below decides.
    if (!IsRegularFile(JoinHostPath(hostDir, text::Cp437ToUtf8(dosName))) && IsExecutable(lower)) return lower;
  }
  const std::string host = JoinHostPath(hostDir, HostNameIn(hostDir, dosName));
  return IsRegularFile(host) ? host : std::string();
}

FoundProgram FoundIn(std::string_view dosDir, const std::string& hostDir, std::string_view dosName) {
  FoundProgram found;
  found.HostPath = ProgramIn(hostDir, dosName);
  // Kind is still None here, which is what the callers test.
  if (found.HostPath.empty()) return found;
  found.Kind = KindOfName(dosName);
  // Built from the name searched for, not from the host file, so "arj" is reported as ARJ.EXE.
  found.DosPath = text::UpCaseStr(text::JoinPath(dosDir, dosName));
  return found;
}

// Searches one name (with extension) in the directories the DOS rules give for it.
template <typename TryDirectory>
FoundProgram SearchDirectories(std::string_view name, std::string_view dosPathList, TryDirectory tryDir) {
  // A name with a drive or directory is sought only there; the current directory and the path list
  // are not tried after a miss.
  if (HasDirectoryPart(name)) {
    // A string returned by DirPart lives until the end of this statement, so the view into it
    // holds for the call.
    const std::string dir = FullDosPath(text::DirPart(name).empty() ? std::string_view(".") : std::string_view(text::DirPart(name)));
    return tryDir(dir, text::NamePart(name));
  }
  if (FoundProgram found = tryDir(GetCurrentDir(), name); found.Kind != ProgramKind::None) return found;
  std::size_t start = 0;
  // With "C:\A;C:\B", 9 characters long, start goes 0, 5, 10 and the loop ends. Empty entries, as
  // after a trailing semicolon, are skipped below.
  while (start <= dosPathList.size()) {
    std::size_t end = dosPathList.find(';', start);
    if (end == std::string_view::npos) end = dosPathList.size();
    const std::string_view entry = dosPathList.substr(start, end - start);
    if (!text::Strip(entry, text::StripMode::Both).empty()) {
      const std::string dir = FullDosPath(text::Strip(entry, text::StripMode::Both));
      if (FoundProgram found = tryDir(dir, name); found.Kind != ProgramKind::None) return found;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

ProgramKind KindOfName(std::string_view dosName) {
  const std::string ext = text::UpCaseStr(text::ExtPart(dosName));
  // Only the extension counts; the file is not opened.
  return ext == ".BAT" || ext == ".BTM" ? ProgramKind::Batch : ProgramKind::Binary;
}

FoundProgram FindProgramFile(std::string_view dosName, std::string_view dosPathList) {
  if (dosName.empty() || HasWildcards(dosName) || text::NamePart(dosName).empty()) return {};
  return SearchDirectories(dosName, dosPathList, [](const std::string& dosDir, std::string_view name) {
    const std::string hostDir = HostPathOf(dosDir);
    if (dosDir.empty() || hostDir.empty()) return FoundProgram{};
    return FoundIn(dosDir, hostDir, name);
  });
}

FoundProgram FindCommandWord(std::string_view word, std::string_view dosPathList) {
  if (word.empty() || HasWildcards(word) || text::NamePart(word).empty()) return {};
  // A word that has an extension is tried only under that name.
  if (!text::ExtPart(word).empty()) return FindProgramFile(word, dosPathList);
  return SearchDirectories(word, dosPathList, [](const std::string& dosDir, std::string_view name) {
    const std::string hostDir = HostPathOf(dosDir);
    if (dosDir.empty() || hostDir.empty()) return FoundProgram{};
    // All four extensions are tried before the next directory, so a NAME.BTM in the current
    // directory comes before a NAME.COM along the path list.
    for (const char* ext : {".COM", ".EXE", ".BAT", ".BTM"}) {
      const FoundProgram found = FoundIn(dosDir, hostDir, std::string(name) + ext);
      if (found.Kind != ProgramKind::None) return found;
    }
    return FoundProgram{};
  });
}

std::string HostProgramFile(std::string_view dosPath) {
  const std::string dosDir = FullDosPath(text::DirPart(dosPath).empty() ? std::string_view(".") : std::string_view(text::DirPart(dosPath)));
  const std::string hostDir = HostPathOf(dosDir);
  // An unmapped drive ends the lookup here, before an empty directory could be joined to the name.
  if (hostDir.empty()) return {};
  return ProgramIn(hostDir, text::NamePart(dosPath));
}

}  // namespace dos
