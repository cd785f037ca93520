// The temporary directory the programs of the package choose, and where they put their files in it.
#pragma once

#include <string>

namespace dos {

// The first of TMPARC, TEMP, TMP and TEMP4DOS that names an existing directory, in DOS form,
// upper-cased and without a trailing backslash (a root keeps it); empty when none does.
std::string TempDirFromEnvironment();

// Temporary files never go straight into a directory others can write to (/tmp, a
// group-writable one): there a private subdirectory (mode 0700) of the user's own is used.
// Returns the DOS path.
std::string PrivateTempDir(const std::string& dosDir);

}  // namespace dos
