// Finding the program of a command word the DOS way: with or without extension, in a given
// directory, or in the current directory and then along PATH. "NAME.EXE" and "NAME.COM" also find
// the host executable "name"; the path found keeps the name searched for ("Z:\USR\BIN\ARJ.EXE").
#pragma once

#include <string>
#include <string_view>

namespace dos {

enum class ProgramKind {
  None,
  Binary,  // .COM, .EXE or a host executable
  Batch    // .BAT, .BTM: run by the batch interpreter
};

struct FoundProgram {
  ProgramKind Kind = ProgramKind::None;
  std::string DosPath;   // full DOS path with the searched name, upper case
  std::string HostPath;  // the host file it reaches
};

// The kind a file name's extension gives: .BAT/.BTM batch, anything else a program.
ProgramKind KindOfName(std::string_view dosName);

// The program file of a DOS path or name that carries its extension. A name without drive and
// directory is searched in the current directory and then in the directories of `dosPathList`
// (the DOS PATH value, ';' separated). Kind None when it is not found.
FoundProgram FindProgramFile(std::string_view dosName, std::string_view dosPathList);

// The same for a command word that may lack its extension: a word without one is tried with
// .COM, .EXE, .BAT and .BTM in this order in each directory. A word with wildcards finds nothing.
FoundProgram FindCommandWord(std::string_view word, std::string_view dosPathList);

// The host file of a program's DOS path ("Z:\USR\BIN\ARJ.EXE" -> "/usr/bin/arj"); empty when the
// file does not exist.
std::string HostProgramFile(std::string_view dosPath);

}  // namespace dos
