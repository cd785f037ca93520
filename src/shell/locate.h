// Where the shell finds things: the current directory in DOS form, files along PATH.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// "C:\TEXTE": the current directory of the current drive.
std::string CurrentDirectoryText();
// A file (with its extension) in the current directory, then along the PATH of the environment
// copy; its full DOS path, or "" when it is nowhere.
std::string SearchFile(std::string_view name);

// The directories of the PATH of the environment copy, in DOS form.
std::vector<std::string> PathDirectories();

// Temporary files never go straight into a directory others can write to (/tmp, a group-writable
// one): there the shell uses a private subdirectory (mode 0700) of its own. Returns the DOS path.
std::string PrivateTempDir(const std::string& dosDir);

}  // namespace shell
