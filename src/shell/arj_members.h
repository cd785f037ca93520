// The members of an ARJ archive by their stored names, and what a file name in DOS form (an 8.3
// alias included) stands for among them. The DOS view gives a long host name an alias; once the
// file is archived and gone from its directory, the alias still names that member.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// One member as ARJ matches it: its stored directory ("" at the top, "/" between levels) and name.
struct StoredMember {
  std::string Dir;
  std::string Name;
};

// The members of an ARJ archive (host path), read from its headers. Empty when it is no readable
// ARJ archive, or while the reader has another archive open.
std::vector<StoredMember> StoredMembersOf(const std::string& hostArchive);

// The members of directory `dir` (host form, letter case ignored) that `dosName` stands for: the
// one whose alias it is, or those whose name it is apart from letter case. Aliases are numbered
// as the DOS view numbers them, among the member names of that directory together with
// `hostNames`, the names still in the matching host directory. The results are "dir/name".
std::vector<std::string> MembersNamed(const std::vector<StoredMember>& members, std::string_view dir,
                                      std::string_view dosName, const std::vector<std::string>& hostNames);

// The ARJ archive (host path) is a volume of a set that more volumes follow: its main header
// carries ARJ's volume flag. False for a file that is no ARJ archive.
bool MoreVolumesFollow(const std::string& hostArchive);

}  // namespace shell
