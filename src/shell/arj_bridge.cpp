#include "shell/arj_bridge.h"

#include <sys/stat.h>

#include "dos/command_line.h"
#include "dos/directory.h"
#include "dos/hostpath.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "text/strings.h"

namespace shell {

namespace {

// Where the words of the command being translated stand: the first plain word is the command,
// the second the archive, the rest file specifications or a target directory.
struct CommandState {
  int PlainWords = 0;
  char Command = 0;
};
CommandState State;

bool IsArchivingCommand(char command) { return command == 'a' || command == 'u' || command == 'f' || command == 'm'; }

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Exists(const std::string& hostPath) {
  struct stat st {};
  return !hostPath.empty() && lstat(hostPath.c_str(), &st) == 0;
}

// A wildcard character standing for itself, as ARJ's matcher reads it.
std::string LiteralWildcard(char c) { return std::string("[") + c + "]"; }

bool IsPatternCharacter(char c) { return c == '*' || c == '?' || c == '['; }

// `literal`: the name is an exact name, so its wildcard characters must not match other names.
std::string PatternOf(std::string_view dosName, bool literal = false) {
  std::string out;
  for (const char c : dosName) {
    if (literal && IsPatternCharacter(c)) {
      out += LiteralWildcard(c);
    } else if (IsAsciiLetter(c)) {
      out += '[';
      out += text::LowCaseChar(c);
      out += text::UpCaseChar(c);
      out += ']';
    } else {
      out += dos::HostTextOf(std::string_view(&c, 1));
    }
  }
  return out;
}

bool IsAbsoluteDos(std::string_view path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// The host form of a directory part. A relative directory stays relative, so that ARJ stores the
// same paths as it would on DOS.
std::string HostDirOf(std::string_view dosDir) {
  if (dosDir.empty()) return {};
  if (IsAbsoluteDos(dosDir)) return dos::HostPathOf(dosDir);
  std::string here = dos::HostPathOf(dos::GetCurrentDir());
  std::string relative;
  std::string rest(dosDir);
  for (std::string& part : [&] {
         std::vector<std::string> parts;
         std::size_t start = 0;
         for (std::size_t i = 0; i <= rest.size(); ++i)
           if (i == rest.size() || rest[i] == '\\' || rest[i] == '/') {
             if (i > start) parts.push_back(rest.substr(start, i - start));
             start = i + 1;
           }
         return parts;
       }()) {
    const std::string host = part == "." || part == ".." ? part : dos::HostNameIn(here, part);
    here = dos::JoinHostPath(here, host);
    relative = relative.empty() ? host : relative + "/" + host;
  }
  return relative;
}

std::string InDir(const std::string& hostDir, const std::string& name) {
  if (hostDir.empty()) return name;
  return hostDir.back() == '/' ? hostDir + name : hostDir + "/" + name;
}

// True when the host directory holds an entry named `name` apart from letter case.
bool HasEntryNamed(const std::string& hostDir, std::string_view name) {
  for (const dos::DirectoryEntry& entry : dos::ListDirectory(hostDir))
    if (text::SameText(entry.HostName, dos::HostTextOf(name))) return true;
  return false;
}

// `archiving`: the file pattern names host files, not archive entries.
std::vector<std::string> FileSpecToHost(std::string_view fileSpec, bool archiving) {
  const std::string dir = text::DirPart(fileSpec);
  const std::string name = text::NamePart(fileSpec);
  const std::string hostDir = HostDirOf(dir);
  if (name.empty()) return {hostDir.empty() ? dos::HostTextOf(fileSpec) : InDir(hostDir, "")};
  const std::string here = dos::HostPathOf(dos::GetCurrentDir());
  const std::string lookIn = hostDir.empty() ? here : IsAbsoluteDos(dir) ? hostDir : dos::JoinHostPath(here, hostDir);
  if (!HasWildcards(name)) {
    const std::string hostName = dos::HostNameIn(lookIn, name);
    if (Exists(dos::JoinHostPath(lookIn, hostName))) return {InDir(hostDir, hostName)};
  }
  std::vector<std::string> patterns = ArjPatternsOf(name);
  // ARJ counts a pattern that finds no file as an error: the bare name of "NAME.*" is given
  // only when such a file is there.
  if (archiving && patterns.size() == 2 && !HasEntryNamed(lookIn, name.substr(0, name.size() - 2)))
    patterns.erase(patterns.begin());
  std::vector<std::string> words;
  for (const std::string& pattern : patterns) words.push_back(InDir(hostDir, pattern));
  return words;
}

}  // namespace

std::vector<std::string> ArjPatternsOf(std::string_view dosName) {
  if (dosName == "*.*") return {"*"};
  if (dosName.size() > 2 && dosName.substr(dosName.size() - 2) == ".*" &&
      dosName.find('.') == dosName.size() - 2)
    return {PatternOf(dosName.substr(0, dosName.size() - 2)), PatternOf(dosName)};
  return {PatternOf(dosName)};
}

std::string ArjListLineOf(std::string_view dosEntryPath) {
  std::string line = PatternOf(dosEntryPath, true);
  for (char& c : line)
    if (c == '\\') c = '/';
  return line;
}

std::string ArjExactListLine(std::string_view name) {
  std::string line;
  for (const char c : name) line += IsPatternCharacter(c) ? LiteralWildcard(c) : std::string(1, c);
  return line;
}

bool IsArjProgram(std::string_view programDosPath) {
  return text::SameText(text::BaseName(text::NamePart(programDosPath)), "ARJ");
}

bool TranslateArjWord(std::string_view programDosPath, std::string_view word, std::size_t position,
                      std::vector<std::string>& hostWords) {
  if (!IsArjProgram(programDosPath)) return false;
  if (position <= 1) State = CommandState{};
  // A password is no path, whatever it looks like ("-gC:\\X" stays as typed).
  if (word.size() >= 2 && word.front() == '-' && (word[1] == 'g' || word[1] == 'G')) {
    hostWords = {dos::HostTextOf(word)};
    return true;
  }
  // Switches and list files keep the launcher's own translation.
  if (word.empty() || word.front() == '-' || word.front() == '!') return false;
  ++State.PlainWords;
  if (State.PlainWords == 1) {
    State.Command = text::LowCaseChar(word.front());
    hostWords = {dos::HostTextOf(word)};
    // ARJ 3.10 spins on dot-files; DOS ARJ never sees them (they are hidden there).
    if (IsArchivingCommand(State.Command) && word.size() == 1) hostWords.push_back("-x.*");
    return true;
  }
  if (State.PlainWords == 2) return false;  // the archive: a DOS path like any other
  const char last = word.back();
  if (last == '\\' || last == '/') hostWords = {InDir(HostDirOf(word), "")};
  else hostWords = FileSpecToHost(word, IsArchivingCommand(State.Command));
  return true;
}

void InstallArjBridge() {
  dos::ArgumentHook = TranslateArjWord;
}

}  // namespace shell
