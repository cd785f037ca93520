// The reader against the generated corpus: every archive the manifest names is recognised
// (self-extracting ones included), nothing else is claimed, and the members match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "archive/directory_reader.h"
#include "archive/dos_time.h"
#include "corpus_tsv.h"

namespace {

// Brings names from the archive and from the table to one form: "src\Read.me" becomes
// "SRC/READ.ME". Only ASCII letters are upper-cased; other bytes stay as they are.
std::string Normalised(std::string s) {
  for (char& c : s) {
    if (c == '\\') c = '/';
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

struct Member {
  std::string name;
  long size;
  unsigned dateTime;
};

// Member entries as listed: ZIP local headers only, no ARJ main header, no directory entries.
std::vector<Member> ListMembers() {
  std::vector<Member> out;
  archive::ArchiveEntry e;
  while (archive::ReadNextEntry(e)) {
    // Entries without a name cannot be matched to a table row and are left out, as are the
    // format-specific records filtered below.
    if (e.Name.empty()) continue;
    if (archive::ArchiveKind == archive::KindZip && e.Method >= 80) continue;
    if (archive::ArchiveKind == archive::KindArj && (e.Method == 169 || (e.Attributes & 0x10))) continue;
    if (archive::ArchiveKind == archive::KindLbr && e.Method == 180) continue;
    // A slash is added only between a non-empty path and a name, and only if the path does not
    // already end in a separator: "SRC" and "SRC\" both give "SRC/A.C".
    out.push_back({Normalised(e.Path + (e.Path.empty() || e.Path.back() == '\\' || e.Path.back() == '/' ? "" : "/") + e.Name),
                   e.UncompressedSize, e.DateTime});
  }
  return out;
}

TEST(ArchiveCorpus, RecognisesEveryArchiveAndListsItsMembers) {
  const char* dir = std::getenv("ARCHIVE_CORPUS_DIR");
  ASSERT_NE(dir, nullptr);
  const std::string root = dir;
  archive::ReadTimeZoneSetting();  // XX=UTC0: Unix times compare as UTC
  // These two switches are global and have to be set before the first archive is opened.
  archive::ScanSelfExtractors = true;
  archive::AnyExtension = true;

  std::map<std::string, std::vector<Member>> expected;
  for (const auto& row : ReadTsv(root + "/MEMBERS.tsv")) {
    // Checked first because the code below reads up to row[5].
    ASSERT_EQ(row.size(), 6u);
    // Date and time are separate hexadecimal columns, joined with the date in the upper half: 1CA6
    // and 6000 give 0x1CA66000.
    expected[row[0]].push_back({Normalised(row[1]), std::stol(row[2]),
                                static_cast<unsigned>(std::stoul(row[4], nullptr, 16) << 16 | std::stoul(row[5], nullptr, 16))});
  }
  int recognised = 0, compared = 0;
  for (const auto& row : ReadTsv(root + "/MANIFEST.tsv")) {
    const std::string& path = row[0];
    const bool isArchive = row[2] != "-";
    const bool opened = archive::OpenArchiveDirectory(root + "/" + path);
    // Checks both directions: an archive that is missed fails, and so does another file taken for
    // one.
    EXPECT_EQ(opened, isArchive) << path;
    if (opened && isArchive) {
      ++recognised;
      if (row[4] != "-1") {  // -1: cut short, the listing ends early
        // Some creators store members in their own order: compare by name.
        std::vector<Member> got = ListMembers();
        // An archive without rows in the member table gets an empty list here, so it is expected
        // to list no members.
        std::vector<Member> wanted = expected[path];
        auto byName = [](const Member& a, const Member& b) { return a.name < b.name; };
        std::sort(got.begin(), got.end(), byName);
        std::sort(wanted.begin(), wanted.end(), byName);
        EXPECT_EQ(got.size(), wanted.size()) << path;
        for (std::size_t i = 0; i < got.size() && i < wanted.size(); ++i) {
          const Member& want = wanted[i];
          if (got[i].name != want.name || got[i].size != want.size || got[i].dateTime != want.dateTime) {
            ADD_FAILURE() << path << " member " << i << ": got " << got[i].name << " " << got[i].size << " "
                          << std::hex << got[i].dateTime << ", want " << want.name << " " << std::dec
                          << want.size << " " << std::hex << want.dateTime;
            // One missing member shifts all later pairs, so only the first difference of an
            // archive is reported.
            break;
          }
        }
        ++compared;
      }
    }
    archive::CloseArchiveDirectory();
  }
  // Lower bounds keep the test from passing on an empty or much shortened manifest. The second is
  // smaller because archives cut short are recognised but not compared.
  EXPECT_GT(recognised, 1000);
  EXPECT_GT(compared, 900);
}

}  // namespace
