/*
 * Locates the running executable, expresses its place as a DOS path and decides from it where the
 * programs' own files are read and written. InitProgram must run first, because the argument
 * functions and the fallback for the executable's path read the record it fills. While the program
 * directory is writable it serves reading and writing alike; otherwise the per-user directory
 * takes the writes and is searched first. Only the write side creates that directory, so a search
 * leaves the disk unchanged.
 */
#include "dos/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "dos/directory.h"
#include "dos/find.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "dos/signal_end.h"
#include "dos/test_faults.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

namespace {

struct ProgramInfo {
  std::string HostPath;
  std::vector<std::string> Arguments;
};

ProgramInfo& Info() {
  static ProgramInfo info;
  return info;
}

std::string HostProgramPath() {
  char buffer[PATH_MAX];
  // readlink adds no terminating NUL, so the length it returns sets the end of the string. When
  // the link cannot be read, the path kept by InitProgram is used.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) return std::string(buffer, static_cast<std::size_t>(n));
  return Info().HostPath;
}

}  // namespace

void InitProgram(int argc, char** argv) {
  ProgramInfo& info = Info();
  info = {};
  if (argc > 0 && argv[0] != nullptr) {
    char buffer[PATH_MAX];
    // realpath fails, for example, for a bare command name that is not in the current directory;
    // the name is then only normalised.
    info.HostPath = realpath(argv[0], buffer) != nullptr ? buffer : NormalHostPath(argv[0]);
  }
  for (int i = 1; i < argc; ++i) info.Arguments.push_back(text::Utf8ToCp437(argv[i]));
  InstallSignalEnd();
}

std::string NoProgramDriveMessage() {
  if (!ProgramDirectory().empty()) return {};
  const std::string host = HostProgramPath();
  const auto slash = host.rfind('/');
  // For a program directly under / the text before the slash is empty, so / is named instead.
  const std::string dir = slash == std::string::npos || slash == 0 ? "/" : host.substr(0, slash);
  return "Das Programmverzeichnis " + dir + " liegt auf keinem Laufwerk.\n"
         "Bitte in TROVAM_DRIVES ein Laufwerk dafür eintragen, zum Beispiel P=" + dir + ".\n";
}

void RequireProgramDrive() {
  const std::string message = NoProgramDriveMessage();
  if (message.empty()) return;
  std::fputs(message.c_str(), stderr);
  std::exit(kExitNoProgramDrive);
}

std::string ProgramFilePath() {
  const std::string host = HostProgramPath();
  if (host.empty()) return {};
  const auto slash = host.rfind('/');
  const std::string dir = slash == 0 ? "/" : host.substr(0, slash);
  const std::string name = host.substr(slash + 1);
  const std::string dosDir = DosPathOf(dir);
  if (dosDir.empty()) return {};
  std::string dosName = DosNameIn(dir, name);
  const std::string shortForm = ShortFormOf(name);
  // The host file "trovam" has the short form TROVAM and becomes TROVAM.EXE. A name with a dot, or
  // one that is no valid short name, keeps what DosNameIn gave.
  if (name.find('.') == std::string::npos && !shortForm.empty()) dosName = shortForm + ".EXE";
  return text::JoinPath(dosDir, dosName);
}

std::string ProgramDirectory() { return text::StripSlash(text::DirPart(ProgramFilePath())); }

bool ProgramDirectoryWritable(std::string_view programDir) {
  const std::string host = programDir.empty() ? std::string() : HostPathOf(programDir);
  // An empty programDir, or one on an unmapped drive, counts as not writable.
  return !host.empty() && access(host.c_str(), W_OK) == 0 && !faults::CountsAsReadOnly(host);
}

std::string UserDataDirectory(bool create) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  // Relative values are passed over: without an absolute XDG_DATA_HOME an absolute HOME counts,
  // and without either the result is empty.
  if (xdg != nullptr && xdg[0] == '/') base = xdg;
  else if (home != nullptr && home[0] == '/') base = JoinHostPath(home, ".local/share");
  if (base.empty()) return {};
  // Made on the host side first: the DOS name of a directory that does not exist yet is not
  // the name it gets.
  const std::string host = JoinHostPath(base, "trovamat");
  std::error_code error;
  // The error is not looked at, because the stat below decides whether a directory is there, newly
  // made or old.
  if (create) std::filesystem::create_directories(host, error);
  struct stat st{};
  if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  return DosPathOf(host);
}

std::string ProgramDataDirectory(std::string_view programDir) {
  if (ProgramDirectoryWritable(programDir)) return std::string(programDir);
  const std::string own = UserDataDirectory(true);
  return own.empty() ? std::string(programDir) : own;
}

std::string WritableFilePath(std::string_view dosPath, std::string_view programDir) {
  // The path is completed before the comparison, so a bare file name is judged by the current
  // directory it would land in.
  if (programDir.empty() || !text::SameText(text::DirPart(FullDosPath(dosPath)), programDir) ||
      ProgramDirectoryWritable(programDir))
    return std::string(dosPath);
  const std::string own = UserDataDirectory(true);
  // Without a per-user directory the path stays, and the caller meets the error when it opens the
  // file.
  return own.empty() ? std::string(dosPath) : text::JoinPath(own, text::NamePart(dosPath));
}

std::vector<std::string> ProgramFileDirectories(std::string_view programDir) {
  std::vector<std::string> dirs;
  if (!ProgramDirectoryWritable(programDir))
    if (std::string own = UserDataDirectory(false); !own.empty()) dirs.push_back(own);
  dirs.emplace_back(programDir);
  return dirs;
}

std::string ProgramFileChoiceMask(std::string_view programDir, std::string_view mask) {
  for (const std::string& dir : ProgramFileDirectories(programDir)) {
    const std::string spec = text::JoinPath(dir, mask);
    FindState state;
    SearchRec rec;
    if (FindFirst(spec, 0, state, rec) == 0) return spec;
  }
  return text::JoinPath(programDir, mask);
}

std::string CommandTail() {
  std::string tail;
  // Every argument gets a blank before it, so no arguments give an empty tail. An argument with a
  // blank inside looks like two here; ProgramArguments keeps them apart.
  for (const std::string& argument : Info().Arguments) tail += " " + argument;
  return tail;
}

std::vector<std::string> ProgramArguments() { return Info().Arguments; }

}  // namespace dos
