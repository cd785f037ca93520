// lupe's plain output over the whole generated corpus against its ground truth: every archive
// lists its members (name, size, date) in order, every other file is reported as no archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "plain_output.h"
#include "corpus_tsv.h"

namespace {

const std::string kLupe = std::string(TROVAM_PKG_DIR) + "/lupe";

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// What the viewer shows of a stored member: its name without directory, at most 12 characters.
viewer_test::ListedMember Expected(const std::vector<std::string>& row) {
  std::string name = row[1];
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const unsigned date = static_cast<unsigned>(std::stoul(row[4], nullptr, 16));
  char shown[16];
  std::snprintf(shown, sizeof shown, "%2u.%2u. %02u", date & 31, (date >> 5) & 15, (1980 + (date >> 9)) % 100);
  return {Upper(name).substr(0, 12), std::stol(row[2]), shown};
}

bool Before(const viewer_test::ListedMember& a, const viewer_test::ListedMember& b) {
  return std::tie(a.name, a.size, a.date) < std::tie(b.name, b.size, b.date);
}

TEST(ViewerCorpus, PlainOutputMatchesTheMembersOfEveryArchive) {
  const char* root = std::getenv("LUPE_CORPUS_DIR");
  ASSERT_NE(root, nullptr);
  std::map<std::string, std::vector<viewer_test::ListedMember>> members;
  for (const auto& row : ReadTsv(std::string(root) + "/MEMBERS.tsv")) members[row[0]].push_back(Expected(row));
  const auto manifest = ReadTsv(std::string(root) + "/MANIFEST.tsv");
  ASSERT_GT(manifest.size(), 1000u);

  // One run of lupe per directory, as a user would list them.
  std::map<std::string, std::map<std::string, viewer_test::ListedFile>> listed;
  std::set<std::string> dirs;
  for (const auto& row : manifest) dirs.insert(row[0].substr(0, row[0].rfind('/')));
  for (const std::string& dir : dirs) {
    std::string dosDir = "C:\\" + dir;
    for (char& c : dosDir)
      if (c == '/') c = '\\';
    const viewer_test::PlainRun run = viewer_test::RunLupePlain(kLupe, root, root, dosDir + "\\*.*");
    ASSERT_EQ(run.exitCode, 0) << dir;
    for (const auto& file : run.files) listed[dir][file.name] = file;
  }

  int archives = 0, mismatches = 0;
  for (const auto& row : manifest) {
    const std::string& path = row[0];
    const std::string dir = path.substr(0, path.rfind('/'));
    const std::string name = Upper(path.substr(path.rfind('/') + 1));
    const auto found = listed[dir].find(name);
    ASSERT_NE(found, listed[dir].end()) << path << " not listed";
    const viewer_test::ListedFile& file = found->second;
    const bool isArchive = row[2] != "-";
    EXPECT_EQ(file.noArchive, !isArchive) << path;
    if (!isArchive || row[4] == "-1" || file.noArchive) continue;  // truncated copies list what is left
    ++archives;
    // Compared as sorted lists: some archivers (7z) store the members in another order than the
    // ground truth lists them.
    std::vector<viewer_test::ListedMember> want = members[path];
    std::vector<viewer_test::ListedMember> got = file.members;
    std::sort(want.begin(), want.end(), Before);
    std::sort(got.begin(), got.end(), Before);
    bool same = got.size() == want.size();
    for (std::size_t i = 0; same && i < want.size(); ++i)
      same = got[i].name == want[i].name && got[i].size == want[i].size &&
             got[i].date == want[i].date;
    if (!same && ++mismatches <= 10) {
      std::string first;
      for (std::size_t i = 0; i < got.size() && i < want.size(); ++i)
        if (got[i].name != want[i].name || got[i].size != want[i].size ||
            got[i].date != want[i].date) {
          first = "member " + std::to_string(i) + ": got " + got[i].name + " " +
                  std::to_string(got[i].size) + " " + got[i].date + ", want " + want[i].name +
                  " " + std::to_string(want[i].size) + " " + want[i].date;
          break;
        }
      ADD_FAILURE() << path << ": " << got.size() << " lines, " << want.size() << " members. " << first;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(archives, 900);
}

}  // namespace
