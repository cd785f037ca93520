/*
 * Turns a command-line argument into a DOS file pattern and hands the files it matches to a
 * Presenter, one after another. RunLupe takes an argument already in CP437, which
 * ArgumentFromCommandLine produces from host bytes, and shapes it with DosFormOf and
 * BuildFileSpec. It then enters the pattern's directory if it can and walks the matches until they
 * run out or the presenter asks to stop. Two scope guards undo the changes to the screen and to
 * the current drive and directories when RunLupe is left.
 */
#include "viewer/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "dos/attributes.h"
#include "dos/directory.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace viewer {

namespace {

// Read-only, hidden, system, volume label and archive; directories are not matched.
constexpr std::uint8_t kSearchAttr = 0x2F;

// stat follows symbolic links, so a link to a directory counts as one. An empty host path or a
// failed stat gives false.
bool IsHostDirectory(const std::string& dosPath) {
  const std::string host = dos::HostPathOf(dosPath);
  struct stat st {};
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The current drive and directories at start-up, put back on every way out.
class DirectoryKeeper {
 public:
  DirectoryKeeper() : drive_(dos::GetCurrentDrive()), dir_(dos::GetCurrentDir()) {}
  ~DirectoryKeeper() { Restore(); }

  // Enters `dosDir` (its drive too); false when it does not exist.
  bool Enter(const std::string& dosDir) {
    const char drive = dos::DriveOf(dosDir);
    if (drive != drive_) {
      // The other drive has a current directory of its own, noted before the switch so that
      // Restore can put that back too.
      otherDrive_ = drive;
      otherDir_ = dos::GetCurrentDir(drive);
      if (dos::ChangeDrive(drive) != 0) return false;
    }
    return dos::ChangeDir(dosDir) == 0;
  }

  // After a successful Enter the other drive is still current here, so its directory goes back
  // first, then the starting drive and directory. Clearing otherDrive_ keeps a second call from
  // repeating the first part.
  void Restore() {
    if (otherDrive_ != 0) {
      dos::ChangeDir(otherDir_);
      otherDrive_ = 0;
    }
    dos::ChangeDrive(drive_);
    if (!dir_.empty()) dos::ChangeDir(dir_);
  }

 private:
  char drive_;
  std::string dir_;
  char otherDrive_ = 0;
  std::string otherDir_;
};

// Runs the presenter's end routine once, whichever way RunLupe is left.
class FinishGuard {
 public:
  explicit FinishGuard(Presenter& presenter) : presenter_(presenter) {}
  ~FinishGuard() { presenter_.Finish(); }
  FinishGuard(const FinishGuard&) = delete;
  FinishGuard& operator=(const FinishGuard&) = delete;

 private:
  Presenter& presenter_;
};

// Shows one file; false when the user ends the program.
bool ShowFile(Presenter& presenter, const std::string& name, const std::string& hostPath) {
  ArchiveLines lines;
  if (!lines.Open(hostPath)) return presenter.NotAnArchive(name);
  return presenter.ShowArchive(name, lines);
}

// U+FFFD is taken as the sign of bad bytes, so text that really holds that character also counts
// as no UTF-8. Empty input passes.
bool IsUtf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();)
    if (text::DecodeUtf8(bytes, pos) == 0xFFFD) return false;
  return true;
}

}  // namespace

std::string ArgumentFromCommandLine(std::string_view hostArgument) {
  if (!hostArgument.starts_with("/") && IsUtf8(hostArgument)) return text::Utf8ToCp437(hostArgument);
  const auto slash = hostArgument.rfind('/');
  std::string hostDir;
  if (slash == std::string_view::npos) {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return text::Utf8ToCp437(hostArgument);
    hostDir = cwd;
  } else {
    // For "/A.ZIP" the slash is at 0 and the directory must stay "/", since cutting there would
    // leave an empty string.
    hostDir = slash == 0 ? "/" : std::string(hostArgument.substr(0, slash));
  }
  const std::string_view name = hostArgument.substr(slash == std::string_view::npos ? 0 : slash + 1);
  const std::string dosDir = dos::DosPathOf(hostDir);
  if (dosDir.empty()) return text::Utf8ToCp437(hostArgument);
  // A name with wildcards stands for no single entry, so it is converted as text instead of being
  // looked up in the directory.
  const std::string dosName =
      dos::HasWildcards(name) ? text::Utf8ToCp437(name) : dos::DosNameIn(hostDir, name);
  return name.empty() ? dosDir : text::JoinPath(dosDir, dosName);
}

std::string DosFormOf(const std::string& argument) {
  if (argument.starts_with("/")) {
    // A host path typed at a Linux prompt: its DOS name, wildcards in the last part kept.
    const auto slash = argument.rfind('/');
    const std::string dir = dos::DosPathOf(text::Cp437ToUtf8(slash == 0 ? "/" : argument.substr(0, slash)));
    if (!dir.empty()) return text::JoinPath(dir, argument.substr(slash + 1));
  }
  std::string dosForm = argument;
  for (char& c : dosForm)
    if (c == '/') c = '\\';
  return dosForm;
}

std::string BuildFileSpec(const std::string& argument, bool namesDirectory) {
  // "test" becomes "TEST.*", while "arc" becomes "ARC\*.*" if it names a directory. An argument
  // with a dot is only upper-cased.
  std::string fileSpec = text::UpCaseStr(argument);
  if (fileSpec.find('.') != std::string::npos) return fileSpec;
  if (namesDirectory) return text::JoinPath(fileSpec, "*.*");
  return fileSpec + ".*";
}

int RunLupe(const std::vector<std::string>& arguments, Presenter& presenter) {
  SetReaderOptions();
  DirectoryKeeper directories;  // declared before the guard: the directory goes back last
  FinishGuard finish(presenter);
  presenter.Start();

  if (arguments.empty()) {
    ShowFile(presenter, kDefaultArchive, dos::HostPathOf(kDefaultArchive));
    return 0;
  }

  const std::string argument = DosFormOf(arguments.front());
  const bool namesDirectory = argument.find('.') == std::string::npos && IsHostDirectory(argument);
  const std::string fileSpec = BuildFileSpec(argument, namesDirectory);
  std::string pattern = fileSpec;
  const std::string dir = text::DirPart(fileSpec);
  // Once the directory is entered, the name part alone is the pattern. If entering fails, the full
  // specification is searched instead.
  if (!dir.empty() && directories.Enter(dir)) pattern = text::NamePart(fileSpec);

  dos::FindState search;
  dos::SearchRec found;
  int result = dos::FindFirst(pattern, kSearchAttr, search, found);
  bool any = false;
  for (; result == 0; result = dos::FindNext(search, found)) {
    // The search mask lets volume labels through, so they are dropped here, before they can count
    // as a match.
    if (found.Attr & (dos::AttrDirectory | dos::AttrVolume)) continue;
    // Set before the file is opened: a match that is no archive still suppresses the "no matching
    // file" message, as does a walk the user ends early.
    any = true;
    if (!ShowFile(presenter, text::UpCaseStr(found.Name), found.HostPath)) break;
  }
  if (!any) presenter.NoMatchingFile();
  return 0;
}

}  // namespace viewer
