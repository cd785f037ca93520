#include "shell/arj_bridge.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/session.h"
#include "dos/command_line.h"
#include "dos/directory.h"
#include "dos/drives.h"
#include "dos/hostpath.h"
#include "dos/launcher.h"
#include "dos/paths.h"
#include "shell/arj_members.h"
#include "text/strings.h"

namespace shell {

namespace {

// Where the words of the command being translated stand: the first plain word is the command,
// the second the archive, the rest file specifications or a target directory.
struct CommandState {
  int PlainWords = 0;
  char Command = 0;
  std::string ArchiveHost;  // the archive's host path
  std::string BaseRoot;     // host root of the drive an archiving command's names are taken below
};
CommandState State;

bool IsArchivingCommand(char command) { return command == 'a' || command == 'u' || command == 'f' || command == 'm'; }

// Probed: ARJ 3.10 expands wildcards in the archive name of every command except those that
// create or add to an archive (a, u, f, m and j), which take the name as it stands.
bool TakesArchiveNameAsItStands(char command) { return IsArchivingCommand(command) || command == 'j'; }

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool Exists(const std::string& hostPath) {
  struct stat st {};
  return !hostPath.empty() && lstat(hostPath.c_str(), &st) == 0;
}

// A wildcard character standing for itself, as ARJ's matcher reads it.
std::string LiteralWildcard(char c) { return std::string("[") + c + "]"; }

bool IsPatternCharacter(char c) { return c == '*' || c == '?' || c == '['; }

// A name ARJ reads as a pattern, written so that it matches only itself.
std::string LiteralPattern(std::string_view name) {
  std::string out;
  for (const char c : name) out += IsPatternCharacter(c) ? LiteralWildcard(c) : std::string(1, c);
  return out;
}

std::string PatternOf(std::string_view dosName) {
  std::string out;
  for (const char c : dosName) {
    if (IsAsciiLetter(c)) {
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

std::vector<std::string> HostNamesIn(const std::string& hostDir) {
  std::vector<std::string> names;
  for (const dos::DirectoryEntry& entry : dos::ListDirectory(hostDir)) names.push_back(entry.HostName);
  return names;
}

// One file specification of a command line, with its host directory: as written, as a directory
// of ARJ's command line (relative ones stay relative) and as a directory to look into.
struct SpecParts {
  std::string Dir, Name, HostDir, LookIn;
};

SpecParts SplitSpec(std::string_view fileSpec) {
  SpecParts parts{text::DirPart(fileSpec), text::NamePart(fileSpec), "", ""};
  parts.HostDir = HostDirOf(parts.Dir);
  const std::string here = dos::HostPathOf(dos::GetCurrentDir());
  parts.LookIn = parts.HostDir.empty()        ? here
                 : IsAbsoluteDos(parts.Dir) ? parts.HostDir
                                            : dos::JoinHostPath(here, parts.HostDir);
  return parts;
}

// The host file a plain name stands for ("dir/name" as ARJ's command line gives it); empty when
// there is none.
std::string HostFileOf(const SpecParts& spec) {
  const std::string hostName = dos::HostNameIn(spec.LookIn, spec.Name);
  return Exists(dos::JoinHostPath(spec.LookIn, hostName)) ? InDir(spec.HostDir, hostName) : std::string();
}

// The members a plain name stood for when they were archived, though the files are gone.
std::vector<std::string> MembersNamedBy(const SpecParts& spec, const std::vector<StoredMember>& members) {
  return MembersNamed(members, spec.HostDir, spec.Name, HostNamesIn(spec.LookIn));
}

// An exact "dir/name" for ARJ's command line: the name part matches only itself.
std::string ExactWord(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return LiteralPattern(path);
  return path.substr(0, slash + 1) + LiteralPattern(path.substr(slash + 1));
}

// The host path below a drive root, without a leading "/"; false for a path outside it.
bool BelowRoot(const std::string& path, std::string root, std::string& below) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  if (path == root) {
    below.clear();
    return true;
  }
  const std::string prefix = root == "/" ? root : root + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  below = path.substr(prefix.size());
  return true;
}

// "../" for each level of a host path below a root ("" for the root itself).
std::string UpFrom(const std::string& below) {
  if (below.empty()) return {};
  std::string up = "../";
  for (const char c : below)
    if (c == '/') up += "../";
  return up;
}

// A host directory relative to the base root of the command: the path below it, or (outside it)
// the way up to "/" and down again, which ARJ stores without the "../".
std::string BelowBase(const std::string& hostDir) {
  std::string below;
  if (BelowRoot(hostDir, State.BaseRoot, below)) return below;
  std::string rootBelow;
  BelowRoot(State.BaseRoot, "/", rootBelow);
  return UpFrom(rootBelow) + hostDir.substr(1);
}

// The host root of the drive of an archiving command's first file pattern, when that is an
// absolute path on a drive other than the current one; empty otherwise.
std::string OtherDriveRoot(std::string_view word) {
  if (word.size() < 3 || word[1] != ':' || word[2] != '\\') return {};
  const char drive = dos::DriveOf(word);
  if (drive == dos::GetCurrentDrive()) return {};
  return dos::DriveRoot(drive);
}

// An absolute directory on the current drive as an archiving command gives it to ARJ: relative
// to the current directory by way of the drive's root ("../../TEXT"). ARJ drops leading "../"
// from the names it stores, so it stores TEXT/NAME as DOS ARJ stores TEXT\NAME, where a host
// path would be stored whole ("home/anna/TEXT/NAME"). Below a base root (another drive) every
// directory is given relative to that root.
std::string ArchivingDirOf(const SpecParts& spec) {
  if (!State.BaseRoot.empty()) return BelowBase(spec.LookIn);
  const char drive = dos::GetCurrentDrive();
  if (!IsAbsoluteDos(spec.Dir) || dos::DriveOf(spec.Dir) != drive) return spec.HostDir;
  const std::string root = dos::DriveRoot(drive);
  std::string target, here;
  if (root.empty() || !BelowRoot(spec.HostDir, root, target) ||
      !BelowRoot(dos::HostPathOf(dos::GetCurrentDir()), root, here))
    return spec.HostDir;
  return UpFrom(here) + target;
}

// The links to directories anywhere below a host directory, as paths relative to it. ARJ
// follows such a link when it recurses, and a move would then take the files of a directory
// outside the one the user chose.
std::vector<std::string> LinkedDirectoriesBelow(const std::string& hostDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> links;
  std::error_code error;
  for (fs::recursive_directory_iterator it(hostDir, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    if (it->is_symlink(error) && fs::is_directory(it->path(), error))
      links.push_back(it->path().string().substr(hostDir.size() + (hostDir.back() == '/' ? 0 : 1)));
  }
  return links;
}

// Exclusions for a moving command: every linked directory below the pattern's directory, spelt
// with the same prefix as the pattern, so that ARJ leaves the link's target where it is. ARJ
// takes a directory exclusion as it stands (a bracketed literal would not match), and one that
// happens to hold a wildcard keeps more files in place, never fewer.
std::vector<std::string> MoveExclusions(const SpecParts& spec) {
  std::vector<std::string> words;
  for (const std::string& link : LinkedDirectoriesBelow(spec.LookIn))
    words.push_back("-x" + InDir(spec.HostDir, link + "/"));
  return words;
}

// `archiving`: the file pattern names host files, not archive entries.
std::vector<std::string> FileSpecToHost(std::string_view fileSpec, bool archiving) {
  SpecParts spec = SplitSpec(fileSpec);
  // A drive that is not there: the word as written, so that ARJ finds nothing and says so. The
  // bare name would take the files of the current directory.
  if (IsAbsoluteDos(spec.Dir) && spec.HostDir.empty()) return {dos::HostTextOf(fileSpec)};
  if (archiving) spec.HostDir = ArchivingDirOf(spec);
  const std::string& name = spec.Name;
  const std::string& hostDir = spec.HostDir;
  const std::string& lookIn = spec.LookIn;
  if (name.empty()) return {hostDir.empty() ? dos::HostTextOf(fileSpec) : InDir(hostDir, "")};
  if (!HasWildcards(name)) {
    if (const std::string file = HostFileOf(spec); !file.empty()) return {ExactWord(file)};
    std::vector<std::string> members = archiving ? std::vector<std::string>{}
                                                 : MembersNamedBy(spec, StoredMembersOf(State.ArchiveHost));
    for (std::string& word : members) word = ExactWord(word);
    if (!members.empty()) return members;
  }
  std::vector<std::string> patterns = ArjPatternsOf(name);
  // ARJ counts a pattern that finds no file as an error: the bare name of "NAME.*" is given
  // only when such a file is there.
  if (archiving && patterns.size() == 2 && !HasEntryNamed(lookIn, name.substr(0, name.size() - 2)))
    patterns.erase(patterns.begin());
  std::vector<std::string> words;
  for (const std::string& pattern : patterns) words.push_back(InDir(hostDir, pattern));
  if (archiving && State.Command == 'm')
    for (std::string& exclusion : MoveExclusions(spec)) words.push_back(std::move(exclusion));
  return words;
}

// -g (password) and -jq (search text) carry text of the user's.
bool IsTextSwitch(std::string_view word) {
  if (word.size() < 2 || word.front() != '-') return false;
  const char letter = text::LowCaseChar(word[1]);
  return letter == 'g' || (letter == 'j' && word.size() >= 3 && text::LowCaseChar(word[2]) == 'q');
}

}  // namespace

std::vector<std::string> ArjPatternsOf(std::string_view dosName) {
  if (dosName == "*.*") return {"*"};
  if (dosName.size() > 2 && dosName.substr(dosName.size() - 2) == ".*" &&
      dosName.find('.') == dosName.size() - 2)
    return {PatternOf(dosName.substr(0, dosName.size() - 2)), PatternOf(dosName)};
  return {PatternOf(dosName)};
}

std::string ArjMemberListLine(std::string_view storedName) {
  std::string path(storedName);
  for (char& c : path)
    if (c == '\\') c = '/';
  return ExactWord(path);
}

std::string ArjExactListLine(std::string_view name) { return LiteralPattern(name); }

namespace {

// An exclusion mask without a directory ("-x*.BAK") matches names in any letter case, as on DOS.
// One with a directory or a list file ("-x!LIST") keeps the launcher's translation.
bool ExclusionToHost(std::string_view word, std::vector<std::string>& hostWords) {
  if (word.size() < 3 || word[0] != '-' || text::LowCaseChar(word[1]) != 'x') return false;
  const std::string_view mask = word.substr(2);
  if (mask.find_first_of("\\/:!") != std::string_view::npos) return false;
  hostWords.clear();
  for (const std::string& pattern : ArjPatternsOf(mask)) hostWords.push_back("-x" + pattern);
  return true;
}

// The lines of a host text file without their line ends and blanks, up to a Ctrl-Z; empty lines
// left out.
std::vector<std::string> NamesOfList(const std::string& hostPath) {
  std::ifstream in(hostPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  text = text.substr(0, text.find('\x1A'));
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    std::string name = text::Strip(text.substr(start, end - start), text::StripMode::Both);
    if (!name.empty()) names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

// A list file of the user's ("!C:\LISTE.TXT") holds DOS names, one a line: ARJ gets them as it
// would get them on the command line (ARJ on the host would look for the DOS names as they
// stand and find nothing). The lists the shell writes into its temporary directory already hold
// host names.
bool UserListToHost(std::string_view word, std::vector<std::string>& hostWords) {
  if (word.size() < 2 || word.front() != '!') return false;
  const std::string_view list = word.substr(1);
  const std::string hostList = dos::HostPathOf(list);
  if (hostList.empty() || dos::HostPathOf(text::DirPart(list)) == dos::HostPathOf(config::Session.TempDir))
    return false;
  const std::vector<std::string> names = NamesOfList(hostList);
  if (names.empty()) return false;
  hostWords.clear();
  for (const std::string& name : names)
    for (std::string& host : FileSpecToHost(name, IsArchivingCommand(State.Command))) hostWords.push_back(std::move(host));
  return true;
}

// The archive: a DOS path like any other, except that ARJ would expand wildcards in its name
// ("[a].arj" reaching "a.arj"), so there the name matches only itself. Directories ARJ takes as
// they stand.
bool ArchiveWordToHost(std::string_view word, std::vector<std::string>& hostWords) {
  State.ArchiveHost = dos::HostPathOf(word);
  if (State.ArchiveHost.empty() || TakesArchiveNameAsItStands(State.Command)) return false;
  const std::size_t slash = State.ArchiveHost.rfind('/');
  hostWords = {State.ArchiveHost.substr(0, slash + 1) + LiteralPattern(State.ArchiveHost.substr(slash + 1))};
  return true;
}

}  // namespace

bool IsArjProgram(std::string_view programDosPath) {
  return text::SameText(text::BaseName(text::NamePart(programDosPath)), "ARJ");
}

bool TranslateArjWord(std::string_view programDosPath, std::string_view word, std::size_t position,
                      std::vector<std::string>& hostWords) {
  if (!IsArjProgram(programDosPath)) return false;
  if (position <= 1) State = CommandState{};
  // A password or a search text is no path, whatever it looks like ("-gC:\\X" stays as typed).
  if (IsTextSwitch(word)) {
    hostWords = {dos::HostTextOf(word)};
    return true;
  }
  // The comment switch naming the device NUL takes the comment away.
  if (word.size() == 5 && word.front() == '-' && text::UpCaseChar(word[1]) == 'Z' && text::SameText(word.substr(2), "NUL")) {
    hostWords = {std::string(word.substr(0, 2)) + "/dev/null"};
    return true;
  }
  if (ExclusionToHost(word, hostWords)) return true;
  if (State.PlainWords >= 2 && UserListToHost(word, hostWords)) return true;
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
  if (State.PlainWords == 2) return ArchiveWordToHost(word, hostWords);
  const char last = word.back();
  if (last == '\\' || last == '/') {
    hostWords = {InDir(HostDirOf(word), "")};
    return true;
  }
  // Files of another drive are stored below its root, as DOS ARJ stores D:\DATA\X as DATA\X:
  // ARJ takes its first file word ending in "/" as the base directory, and -e1 leaves that base
  // out of the stored names.
  std::vector<std::string> base;
  if (IsArchivingCommand(State.Command) && State.PlainWords == 3) {
    State.BaseRoot = OtherDriveRoot(word);
    if (!State.BaseRoot.empty()) base = {"-e1", InDir(State.BaseRoot, "")};
  }
  hostWords = FileSpecToHost(word, IsArchivingCommand(State.Command));
  hostWords.insert(hostWords.begin(), base.begin(), base.end());
  return true;
}

std::vector<std::string> NamesWithoutMember(std::string_view fileSpec, std::string_view dosArchive) {
  std::vector<std::string> missing;
  const std::vector<StoredMember> members = StoredMembersOf(dos::HostPathOf(dosArchive));
  if (members.empty()) return missing;  // nothing to tell about an archive that cannot be read
  for (const dos::CommandToken& token : dos::SplitCommandLine(fileSpec)) {
    const std::string& word = token.Text;
    if (token.Kind != dos::TokenKind::Word || word.empty() || word.front() == '-' || word.front() == '!' ||
        HasWildcards(word))
      continue;
    const SpecParts spec = SplitSpec(word);
    // An absolute directory is matched by ARJ's own rules: nothing to tell.
    if (spec.Name.empty() || IsAbsoluteDos(spec.Dir)) continue;
    std::vector<std::string> exact = MembersNamedBy(spec, members);
    exact.push_back(HostFileOf(spec));
    for (std::string& path : exact) path = path.substr(path.rfind('/') + 1);
    // Without a directory ARJ takes the name in every directory of the archive.
    const bool anyDir = spec.Dir.empty();
    const bool found = std::any_of(members.begin(), members.end(), [&](const StoredMember& m) {
      if (!anyDir && !text::SameText(m.Dir, spec.HostDir)) return false;
      return text::SameText(m.Name, dos::HostTextOf(spec.Name)) ||
             std::find(exact.begin(), exact.end(), m.Name) != exact.end();
    });
    if (!found) missing.push_back(word);
  }
  return missing;
}

void InstallArjBridge() {
  dos::ArgumentHook = TranslateArjWord;
}

}  // namespace shell
