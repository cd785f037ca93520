// The viewer's main program: the command line, the search for matching files and the walk over
// them. What is shown for each file is the presenter's business (the framed window on a
// terminal, plain lines for scripts).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/archive_lines.h"

namespace viewer {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Called first, before anything is shown.
  virtual void Start() {}
  // No file matches the pattern.
  virtual void NoMatchingFile() = 0;
  // `name` is no archive. False: the user ends the program.
  virtual bool NotAnArchive(const std::string& name) = 0;
  // Lists one open archive (the presenter closes `lines` when it is done). False: end the program.
  virtual bool ShowArchive(const std::string& name, ArchiveLines& lines) = 0;
  // The end routine: runs once on every way out.
  virtual void Finish() {}
};

// The file shown when the command line names none.
inline constexpr const char* kDefaultArchive = "NAMENLOS.ZIP";

// The argument of lupe's command line (host bytes) in CP437. A host name (a path starting with
// "/", or bytes that are no UTF-8, as Linux allows in names) becomes the DOS path of what it
// names, its last part the entry's DOS name or alias, so that every host name can be opened;
// anything else is taken as typed (DOS form).
std::string ArgumentFromCommandLine(std::string_view hostArgument);

// An argument in DOS form: '/' separates like '\', and an absolute host path becomes the DOS
// path of its directory followed by its last part (which may hold wildcards).
std::string DosFormOf(const std::string& argument);

// The file pattern of an argument (CP437): upper-cased; without a dot a directory gets "\*.*"
// and any other name ".*".
std::string BuildFileSpec(const std::string& argument, bool namesDirectory);

// Runs the viewer over the first of `arguments` (CP437). Restores the current drive and
// directories before it returns. The exit code, always 0.
int RunLupe(const std::vector<std::string>& arguments, Presenter& presenter);

}  // namespace viewer
