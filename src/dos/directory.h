// The entries of one host directory with their DOS names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct DirectoryEntry {
  std::string HostName;  // UTF-8, as on disk
  std::string DosName;   // CP437 8.3 name or alias
};

// All entries except "." and "..", in sorted host-name order; empty when the directory cannot be
// read, and then *dosError (when given) says why: 3 for no directory, 5 for one that may not be read.
std::vector<DirectoryEntry> ListDirectory(const std::string& hostDir, int* dosError = nullptr);

// The DOS name of one host entry. A name that does not exist in hostDir keeps its
// CP437 form (upper-cased when it is a valid 8.3 name).
std::string DosNameIn(const std::string& hostDir, std::string_view hostName);

// The host name a DOS name stands for in hostDir: an exact host name first, then a DOS name or
// a host name equal apart from case, then "NAME.EXE"/"NAME.COM" for an executable "name".
// A name that matches nothing is the name as given (for creating it).
std::string HostNameIn(const std::string& hostDir, std::string_view dosName);

}  // namespace dos
