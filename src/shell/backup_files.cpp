/*
 * Turns a file specification into the list of files to save, each with the name ARJ gets and its
 * host path. FilesOfSpec splits the text into words and feeds a Collector, where patterns and list
 * files both end in Add, which keeps the first entry for a host path. ChangedFiles narrows such a
 * list, and MarkSaved belongs after a successful ARJ run. Relative names count from the current
 * directory, so the caller has to be in ARJ's source directory when it asks for the list.
 */
#include "shell/backup_files.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <fstream>
#include <set>

#include "dos/archive_bits.h"
#include "dos/attributes.h"
#include "dos/command_line.h"
#include "dos/directory.h"
#include "dos/find.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "text/strings.h"

namespace shell::backup {

namespace {

bool IsSwitch(std::string_view word) { return !word.empty() && (word.front() == '-' || word.front() == '/'); }

// A drive letter alone is enough: "C:A.TXT" counts as absolute although it has no backslash.
bool IsAbsoluteDos(std::string_view path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path.front() == '\\' || path.front() == '/'));
}

// stat follows links, so a link to a regular file counts as one; directories, devices and missing
// names do not.
bool IsPlainFile(const std::string& hostPath) {
  struct stat st{};
  return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ARJ list lines write wildcard characters as classes ("[*]"): the exact name again.
std::string WithoutLiteralClasses(std::string_view line) {
  std::string name;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // For "A[*]B" the three characters at index 1 to 3 add just "*", and the name becomes "A*B". A
    // real class such as "[ab]" does not fit the test and is copied unchanged.
    if (line[i] == '[' && i + 2 < line.size() && line[i + 2] == ']' &&
        (line[i + 1] == '*' || line[i + 1] == '?' || line[i + 1] == '[')) {
      name += line[i + 1];
      i += 2;
    } else {
      name += line[i];
    }
  }
  return name;
}

// The current directory is read once, in the constructor, and serves as the base for all relative
// names; a later change of directory does not affect it.
class Collector {
 public:
  Collector(bool subdirectories, std::vector<std::string> exclusions)
      : subdirectories_(subdirectories), exclusions_(std::move(exclusions)), here_(dos::HostPathOf(dos::GetCurrentDir())) {}

  void AddSpec(std::string_view spec) {
    const std::string dir = text::DirPart(spec);
    // A specification that ends in a backslash has no name part and takes every file of that
    // directory.
    const std::string pattern = text::NamePart(spec).empty() ? std::string("*.*") : text::NamePart(spec);
    SearchDir(dir.empty() ? dos::GetCurrentDir() : dos::FullDosPath(dir), pattern, IsAbsoluteDos(spec));
  }

  void AddList(std::string_view dosListFile) {
    std::ifstream list(dos::HostPathOf(dosListFile), std::ios::binary);
    for (std::string line; std::getline(list, line);) {
      // getline cuts at the line feed only, so the carriage return of a DOS line end has to go
      // before the name is used.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      // A line without wildcards, or one with a literal class, names exactly one file; the rest
      // are patterns to be matched against a directory.
      if (line.find_first_of("*?[") == std::string::npos || WithoutLiteralClasses(line) != line) {
        AddHostName(WithoutLiteralClasses(line));
        continue;
      }
      // A pattern of host names, matched as ARJ matches it: in its own directory.
      const auto slash = line.rfind('/');
      const std::string dir = slash == std::string::npos ? std::string() : line.substr(0, slash + 1);
      const std::string pattern = line.substr(dir.size());
      const std::string hostDir = dir.empty() ? here_ : dir.front() == '/' ? dir : dos::JoinHostPath(here_, dir);
      // Names with a leading dot are passed over, whatever the pattern.
      for (const dos::DirectoryEntry& entry : dos::ListDirectory(hostDir))
        if (entry.HostName.front() != '.' && fnmatch(pattern.c_str(), entry.HostName.c_str(), 0) == 0)
          AddHostName(dir + entry.HostName);
    }
  }

  // Moves the list out of the collector, so it is called once, after the last word.
  std::vector<BackupFile> Files() { return std::move(files_); }

 private:
  // The name stays as the list file wrote it; only the host path, used for the checks, is resolved
  // and normalised.
  void AddHostName(const std::string& name) {
    const std::string host = name.front() == '/' ? dos::NormalHostPath(name) : dos::NormalHostPath(dos::JoinHostPath(here_, name));
    Add(name, host);
  }

  void Add(std::string arjName, const std::string& hostPath) {
    // ARJ's list files hold one name a line.
    if (arjName.find('\n') != std::string::npos || !IsPlainFile(hostPath) || !seen_.insert(hostPath).second) return;
    // The insert into seen_ above is the last test, so only accepted files are remembered. With
    // "*.TXT A.TXT" the file A.TXT is listed once.
    files_.push_back({std::move(arjName), hostPath});
  }

  bool Excluded(std::string_view dosName) const {
    for (const std::string& pattern : exclusions_)
      if (dos::MatchesSpec(pattern, dosName)) return true;
    return false;
  }

  // The name ARJ gets: relative when the typed file pattern was, as ARJ stores what it is given.
  std::string ArjNameOf(const std::string& hostPath, bool absolute) const {
    // With /data as the current directory, /data/sub/a.txt becomes "sub/a.txt"; a file outside it
    // keeps its full host path.
    if (absolute || !dos::HostPathIsUnder(hostPath, here_) || hostPath == here_) return hostPath;
    std::string relative;
    for (const std::string& part : dos::HostPartsBelow(hostPath, here_)) relative += (relative.empty() ? "" : "/") + part;
    return relative;
  }

  void SearchDir(const std::string& dosDir, const std::string& pattern, bool absolute) {
    dos::FindState state;
    dos::SearchRec rec;
    for (int rc = dos::FindFirst(text::JoinPath(dosDir, pattern), dos::AttrArchive, state, rec); rc == 0;
         rc = dos::FindNext(state, rec)) {
      if ((rec.Attr & (dos::AttrDirectory | dos::AttrVolume)) == 0 && !Excluded(rec.Name))
        Add(ArjNameOf(rec.HostPath, absolute), rec.HostPath);
    }
    if (!subdirectories_) return;
    // The names are gathered first and entered afterwards, so the search of this directory has run
    // to its end before a deeper one starts.
    std::vector<std::string> subdirs;
    for (int rc = dos::FindFirst(text::JoinPath(dosDir, "*.*"), dos::AttrDirectory, state, rec); rc == 0;
         rc = dos::FindNext(state, rec)) {
      if (rec.Attr == dos::AttrDirectory && rec.Name != "." && rec.Name != ".." && dos::MayDescendInto(rec.HostPath))
        subdirs.push_back(rec.Name);
    }
    for (const std::string& subdir : subdirs) SearchDir(text::JoinPath(dosDir, subdir), pattern, absolute);
  }

  bool subdirectories_;
  std::vector<std::string> exclusions_;
  std::string here_;
  std::set<std::string> seen_;
  std::vector<BackupFile> files_;
};

// Empty words are dropped, so callers may look at the first character without a check.
std::vector<std::string> WordsOf(std::string_view fileSpec) {
  std::vector<std::string> words;
  for (const dos::CommandToken& token : dos::SplitCommandLine(fileSpec))
    if (token.Kind == dos::TokenKind::Word && !token.Text.empty()) words.push_back(token.Text);
  return words;
}

}  // namespace

std::vector<BackupFile> FilesOfSpec(std::string_view fileSpec, bool subdirectories) {
  // Exclusions are collected in a pass of their own before any file is searched, so "*.* -x*.BAK"
  // works like "-x*.BAK *.*". The pattern is what follows the two switch characters, without its
  // directory.
  std::vector<std::string> exclusions;
  for (const std::string& word : WordsOf(fileSpec))
    if (word.size() > 2 && IsSwitch(word) && (word[1] == 'x' || word[1] == 'X') && word[2] != '!')
      exclusions.push_back(text::NamePart(word.substr(2)));
  Collector collector(subdirectories, exclusions);
  for (const std::string& word : WordsOf(fileSpec)) {
    if (IsSwitch(word)) continue;
    // A word such as "!FILES.LST" names a list file; the mark is cut off before it is opened.
    if (word.front() == '!') collector.AddList(word.substr(1));
    else collector.AddSpec(word);
  }
  return collector.Files();
}

// Each switch gets a leading blank, so RunBackup can append the result directly to the name of its
// list file: "*.TXT -x*.BAK" gives " -x*.BAK".
std::string SwitchWordsOf(std::string_view fileSpec) {
  std::string switches;
  for (const std::string& word : WordsOf(fileSpec))
    if (IsSwitch(word)) switches += " " + word;
  return switches;
}

std::vector<BackupFile> ChangedFiles(const std::vector<BackupFile>& files) {
  std::vector<BackupFile> changed;
  for (const BackupFile& file : files)
    if (dos::ChangedSinceBackup(file.HostPath)) changed.push_back(file);
  return changed;
}

// RunBackup takes listedAt before it lists the files and calls this only when ARJ returned 0, so a
// failed run marks nothing.
void MarkSaved(const std::vector<BackupFile>& files, std::int64_t listedAt) {
  // A file that cannot be marked stays changed and is saved again next time: nothing is lost.
  for (const BackupFile& file : files) dos::MarkBackedUp(file.HostPath, listedAt);
}

}  // namespace shell::backup
