// findarc over the corpus's tree (about 3,000 files) as its own process, checked against the
// tree's rows of MANIFEST.tsv: every archive is listed with its format family, every packed
// program with its packer, nothing else (a copy cut short may be listed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "corpus_tsv.h"

namespace {

std::string CorpusDir() {
  const char* dir = std::getenv("ARCHIVE_CORPUS_DIR");
  return dir != nullptr ? dir : "";
}

// The name findarc prints for a format of the manifest.
std::string FamilyOf(const std::string& format) {
  if (format == "ARC" || format == "PAK") return "ARC/PAK/PKArc";
  if (format.starts_with("LZH") || format == "LZS") return "LZH/LZS";
  return format;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

struct Expected {
  std::string Family;  // empty: must not be listed
  bool Optional = false;
};

// Rows of the tree by upper-cased path below tree/, read by the names of the heading's columns.
std::map<std::string, Expected> TreeRows(const std::string& manifest) {
  std::map<std::string, Expected> rows;
  std::vector<std::vector<std::string>> table = ReadTsv(manifest);
  std::vector<std::string> heading;
  {
    std::ifstream in(manifest);
    std::string line, cell;
    std::getline(in, line);
    std::stringstream s(line);
    while (std::getline(s, cell, '\t')) heading.push_back(cell);
  }
  auto column = [&](const std::string& name) {
    for (std::size_t i = 0; i < heading.size(); ++i)
      if (heading[i] == name) return static_cast<int>(i);
    return -1;
  };
  const int path = column("path"), format = column("format"), files = column("files"), packer = column("packer");
  if (path < 0 || format < 0 || files < 0) return rows;
  for (const auto& row : table) {
    // A row's empty last cells are not split off.
    if (row.size() <= static_cast<std::size_t>(std::max({path, format, files})) || !row[path].starts_with("tree/"))
      continue;
    Expected e;
    if (row[format] != "-") e.Family = FamilyOf(row[format]);
    else if (packer >= 0 && static_cast<std::size_t>(packer) < row.size() && row[packer] != "-") e.Family = row[packer];
    e.Optional = row[files] == "-1";  // cut short: its headers may still read
    rows[Upper(row[path].substr(5))] = e;
  }
  return rows;
}

TEST(FindarcCorpusTree, EveryArchiveAndPackedProgramOfTheTreeWithItsFormat) {
  const std::string corpus = CorpusDir();
  ASSERT_FALSE(corpus.empty()) << "ARCHIVE_CORPUS_DIR is not set";
  const std::map<std::string, Expected> rows = TreeRows(corpus + "/MANIFEST.tsv");
  if (rows.empty()) GTEST_SKIP() << "the corpus has no tree";

  const std::string command = "cd '" + corpus + "/tree' && TROVAM_DRIVES='C=" + corpus + "/tree' FF=C '" +
                              TROVAM_PKG_DIR "/findarc' '*.*'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::map<std::string, std::string> listed;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line = buffer;
    ASSERT_TRUE(line.ends_with("\r\n")) << line;
    line.resize(line.size() - 2);
    ASSERT_TRUE(line.starts_with("C:\\")) << line;
    const std::string path = line.substr(3, line.find(' ') - 3);
    std::string relative = path;
    for (char& c : relative)
      if (c == '\\') c = '/';
    listed[relative] = line.substr(line.find_last_of(' ') + 1);
    EXPECT_EQ(line.size(), std::max<std::size_t>(70, path.size() + 3 + 1 + listed[relative].size())) << line;
  }
  ASSERT_EQ(pclose(pipe), 0);

  int archives = 0;
  for (const auto& [path, expected] : rows) {
    const auto found = listed.find(path);
    if (expected.Family.empty() && !expected.Optional) {
      EXPECT_EQ(found, listed.end()) << path << " is no archive but listed as " << found->second;
      continue;
    }
    if (found == listed.end()) {
      EXPECT_TRUE(expected.Optional) << path << " (" << expected.Family << ") is not listed";
      continue;
    }
    ++archives;
    if (!expected.Family.empty()) {
      EXPECT_EQ(found->second, expected.Family) << path;
    }
  }
  for (const auto& [path, family] : listed) EXPECT_TRUE(rows.count(path) != 0) << path << " is not in the manifest";
  EXPECT_GT(archives, 500);
}

}  // namespace
