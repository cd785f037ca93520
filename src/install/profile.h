// The user's login profile, which takes the place of AUTOEXEC.BAT: the installer writes its
// variables there as a marked block of POSIX shell lines, which a later installation replaces.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace install {

// The profile a login shell reads: ~/.bash_profile or ~/.bash_login when one exists (bash then
// ignores ~/.profile), otherwise ~/.profile (created when missing).
std::string LoginProfilePath(const std::string& home);

struct ProfileBlock {
  std::vector<std::pair<std::string, std::string>> Variables;  // name, host value (UTF-8)
  std::string PathDir;      // host directory put in front of PATH
  bool AsComments = false;  // every line behind "# "
};

// The block's lines with their begin and end lines, each ending in a line feed.
std::string ProfileBlockText(const ProfileBlock& block);

// The profile text with the block in place of an earlier block (the first one; later ones are
// removed), or appended at the end.
std::string WithProfileBlock(std::string_view profile, std::string_view blockText);

// Puts the block into the profile file; an existing profile is kept as profile + ".old" first.
// 0, or the DOS error code (the profile is then unchanged).
int WriteProfileBlock(const std::string& profilePath, const ProfileBlock& block);

}  // namespace install
