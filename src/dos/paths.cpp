/*
 * Turns DOS paths into a drive, its host root and the host names below it, and turns these back
 * into DOS text. ResolveDosPath does the first half for HostPathOf, FullDosPath and ChangeDir;
 * DosFormOf writes the full form for the functions that return one. Relative paths start from the
 * directory remembered for their drive. That record changes only after the host directory has been
 * checked, and the working directory of the process follows the current drive.
 */
#include "dos/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cerrno>

#include "dos/directory.h"
#include "dos/drives.h"
#include "dos/errors.h"
#include "dos/hostpath.h"
#include "text/strings.h"

namespace dos {

namespace {

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// A DOS name holds only within its directory, so each part is looked up in the host directory
// reached so far, and dir grows along with the result. Without parts the result is the drive root
// with its backslash.
std::string DosFormOf(char drive, const std::string& root, const std::vector<std::string>& parts) {
  std::string dos{drive, ':', '\\'};
  std::string dir = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) dos.push_back('\\');
    dos += DosNameIn(dir, parts[i]);
    dir = JoinHostPath(dir, parts[i]);
  }
  return dos;
}

}  // namespace

std::string ResolvedPath::Host() const { return JoinHostPath(Root, Parts); }

char DriveOf(std::string_view dosPath) {
  if (HasDriveLetter(dosPath)) return text::UpCaseChar(dosPath[0]);
  return CurrentDrive();
}

int ResolveDosPath(std::string_view dosPath, ResolvedPath& out) {
  out = {};
  out.Drive = DriveOf(dosPath);
  if (HasDriveLetter(dosPath)) dosPath.remove_prefix(2);
  if (!DriveConfigured(out.Drive)) return 15;
  out.Root = DriveRoot(out.Drive);
  const bool absolute = !dosPath.empty() && (dosPath.front() == '\\' || dosPath.front() == '/');
  // C:FOO starts from the directory remembered for C, while C:\FOO starts from the root of the
  // drive.
  if (!absolute) out.Parts = CurrentParts(out.Drive);
  while (!dosPath.empty()) {
    const auto end = dosPath.find_first_of("\\/");
    const std::string_view part = dosPath.substr(0, end);
    dosPath = end == std::string_view::npos ? std::string_view() : dosPath.substr(end + 1);
    if (part.empty() || part == ".") continue;
    // The host would cut the path at a NUL and act on its parent instead.
    if (part.find('\0') != std::string_view::npos) return 3;
    if (part == "..") {
      // At the root there is nothing to remove, and ".." has no effect.
      if (!out.Parts.empty()) out.Parts.pop_back();
      continue;
    }
    // Parts are translated one by one because the lookup needs their directory: for \WORK\A, WORK
    // is sought in the root and A in the host directory found for WORK.
    out.Parts.push_back(HostNameIn(out.Host(), part));
  }
  return 0;
}

std::string HostPathOf(std::string_view dosPath) {
  ResolvedPath resolved;
  if (ResolveDosPath(dosPath, resolved) != 0) return {};
  return resolved.Host();
}

std::string DosPathOf(std::string_view hostPath) {
  std::string path = NormalHostPath(hostPath);
  // Drive roots have their links resolved; a path through a link (a linked $HOME) is resolved too.
  bool mapped = false;
  for (char letter : ConfiguredLetters()) mapped = mapped || HostPathIsUnder(path, DriveRoot(letter));
  if (!mapped) {
    // realpath fails for a file that does not exist yet; the path then stays as it is and the
    // search below finds no drive for it.
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) != nullptr) path = real;
  }
  char best = 0;
  std::size_t bestLength = 0;
  for (char letter : ConfiguredLetters()) {
    const std::string root = DriveRoot(letter);
    if (!HostPathIsUnder(path, root)) continue;
    // Of two drives on the same directory the current one wins, else the first letter.
    const bool longer = best == 0 || root.size() > bestLength;
    const bool sameButCurrent = root.size() == bestLength && letter == CurrentDrive();
    if (longer || sameButCurrent) {
      best = letter;
      bestLength = root.size();
    }
  }
  if (best == 0) return {};
  const std::string root = DriveRoot(best);
  return DosFormOf(best, root, HostPartsBelow(path, root));
}

std::string FullDosPath(std::string_view dosPath) {
  ResolvedPath resolved;
  // An unmapped drive or a NUL in a name gives the path back as it came.
  if (ResolveDosPath(dosPath, resolved) != 0) return std::string(dosPath);
  return DosFormOf(resolved.Drive, resolved.Root, resolved.Parts);
}

char GetCurrentDrive() { return CurrentDrive(); }

int ChangeDrive(char letter) {
  letter = text::UpCaseChar(letter);
  if (!DriveValid(letter)) return 15;
  std::vector<std::string> parts = CurrentParts(letter);
  const std::string root = DriveRoot(letter);
  if (chdir(JoinHostPath(root, parts).c_str()) != 0) {
    // The remembered directory is gone: fall back to the root, as after a disk change.
    if (chdir(root.c_str()) != 0) return 21;
    parts.clear();
  }
  // Both records are written only after a chdir has succeeded, so error 21 leaves drive and
  // directory as they were.
  SetCurrentParts(letter, std::move(parts));
  SetCurrentDriveLetter(letter);
  return 0;
}

std::string GetCurrentDir(char letter) {
  if (letter == 0) letter = CurrentDrive();
  letter = text::UpCaseChar(letter);
  if (!DriveConfigured(letter)) return {};
  return DosFormOf(letter, DriveRoot(letter), CurrentParts(letter));
}

int ChangeDir(std::string_view dosPath) {
  // An empty path would resolve to the current directory and succeed, so it is turned away first.
  if (dosPath.empty()) return 3;
  ResolvedPath resolved;
  if (const int error = ResolveDosPath(dosPath, resolved); error != 0) return error;
  const std::string host = resolved.Host();
  struct stat st{};
  if (stat(host.c_str(), &st) != 0) return DosErrorFromErrno(errno, true);
  if (!S_ISDIR(st.st_mode)) return 3;
  // No chdir is tried for a drive that is not current, so this is the only test there that the
  // directory can be entered.
  if (access(host.c_str(), X_OK) != 0) return DosErrorFromErrno(errno, true);
  if (resolved.Drive == CurrentDrive() && chdir(host.c_str()) != 0) return DosErrorFromErrno(errno, true);
  SetCurrentParts(resolved.Drive, std::move(resolved.Parts));
  return 0;
}

int EnterDir(std::string_view dosPath) {
  if (const int error = ChangeDir(dosPath); error != 0) return error;
  // ChangeDir has stored the new directory for this drive; ChangeDrive takes it from there and
  // enters it.
  return ChangeDrive(DriveOf(dosPath));
}

}  // namespace dos
