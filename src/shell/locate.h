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

}  // namespace shell
