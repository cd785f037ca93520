/*
 * Reads the member names of an ARJ archive and finds which of them a DOS name stands for.
 * StoredMembersOf supplies the list of directory and name pairs that MembersNamed searches, while
 * MoreVolumesFollow reads the raw header bytes without the directory reader. That reader is shared
 * state: a listing starts only while no archive is open in it and closes it again before
 * returning.
 */
#include "shell/arj_members.h"

#include <algorithm>
#include <fstream>

#include "archive/directory_reader.h"
#include "dos/command_line.h"
#include "dos/shortnames.h"
#include "text/strings.h"

namespace shell {

namespace {

constexpr std::uint8_t kMainHeader = 169;

// "Sub\a.txt" becomes {"Sub", "a.txt"}; a name without any separator gets an empty Dir.
StoredMember SplitStoredName(std::string stored) {
  std::replace(stored.begin(), stored.end(), '\\', '/');
  const std::size_t slash = stored.rfind('/');
  if (slash == std::string::npos) return {"", stored};
  return {stored.substr(0, slash), stored.substr(slash + 1)};
}

}  // namespace

std::vector<StoredMember> StoredMembersOf(const std::string& hostArchive) {
  std::vector<StoredMember> members;
  // The reader holds one archive at a time: one that is open stays untouched.
  if (archive::ArchiveKind != archive::KindNone) return members;
  if (archive::OpenArchiveDirectory(hostArchive) && archive::ArchiveKind == archive::KindArj) {
    archive::ArchiveEntry entry;
    while (archive::ReadNextEntry(entry))
      if (entry.Method != kMainHeader && !entry.StoredName.empty()) members.push_back(SplitStoredName(entry.StoredName));
  }
  archive::CloseArchiveDirectory();
  return members;
}

std::vector<std::string> MembersNamed(const std::vector<StoredMember>& members, std::string_view dir,
                                      std::string_view dosName, const std::vector<std::string>& hostNames) {
  std::vector<std::string> siblings = hostNames;
  std::vector<const StoredMember*> inDir;
  for (const StoredMember& member : members) {
    if (!text::SameText(member.Dir, dir)) continue;
    inDir.push_back(&member);
    siblings.push_back(member.Name);
  }
  // The order matters twice: the binary search below needs sorted names, and a name found both on
  // disk and in the archive must count once when aliases are numbered.
  std::sort(siblings.begin(), siblings.end());
  siblings.erase(std::unique(siblings.begin(), siblings.end()), siblings.end());
  // aliases[i] belongs to siblings[i], so siblings must not change from here on.
  const std::vector<std::string> aliases = dos::ShortNamesOf(siblings);
  const std::string hostName = dos::HostTextOf(dosName);
  std::vector<std::string> named;
  for (const StoredMember* member : inDir) {
    const auto at = std::lower_bound(siblings.begin(), siblings.end(), member->Name) - siblings.begin();
    const std::string& alias = aliases[static_cast<std::size_t>(at)];
    if (text::SameText(alias, dosName) || text::SameText(member->Name, hostName))
      named.push_back(member->Dir.empty() ? member->Name : member->Dir + "/" + member->Name);
  }
  return named;
}

bool MoreVolumesFollow(const std::string& hostArchive) {
  // The main header opens the file: the mark 60h EAh, two bytes of header size, then the fixed
  // part, whose fifth byte holds the flags.
  constexpr unsigned char kVolumeFlag = 0x04;
  std::ifstream in(hostArchive, std::ios::binary);
  char head[9] = {};
  if (!in.read(head, sizeof head)) return false;
  const auto byte = [&](int i) { return static_cast<unsigned char>(head[i]); };
  // Two bytes of mark, two of header size and four of the fixed part come first, so the flags are
  // at offset 8.
  return byte(0) == 0x60 && byte(1) == 0xEA && (byte(8) & kVolumeFlag) != 0;
}

}  // namespace shell
