// lupe against the peer listers on archives that real tools write: every member that lhasa,
// unzip, arj or lsar lists appears once, in archive order, with its name as the entry line
// shows it, its sizes and its date; directories appear as path lines; the totals are the sums
// of what is shown. A missing peer is a failure: the set-up script installs them all.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plain_output.h"
#include "temp_dir.h"

namespace {

using viewer_test::ListedFile;
using viewer_test::ListedMember;
using viewer_test::TempDir;

const std::string kLupe = std::string(TROVAM_PKG_DIR) + "/lupe";

// What a peer lists of one member, in the viewer's terms.
struct PeerMember {
  std::string path;  // as the peer shows it, '/' separated
  long size = 0, compressed = 0;
  std::string date;  // "dd.mm. yy", empty when the peer shows no year
  bool directory = false;
};

std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(("TZ=UTC0 " + command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  pclose(pipe);
  return text;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The rest of a line from its word `from` on, blanks kept (names may hold blanks).
std::string From(const std::string& line, const std::vector<std::string>& words, std::size_t from) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < from; ++i) at = line.find(words[i], at) + words[i].size();
  return line.substr(line.find(words[from], at));
}

std::string Date(int day, int month, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d.%2d. %02d", day, month, year % 100);
  return text;
}

int MonthOf(const std::string& name) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i)
    if (name == kMonths[i]) return i + 1;
  return 0;
}

// lhasa v: ... PACKED SIZE RATIO METHOD CRC STAMP NAME, STAMP without a year for this year.
std::vector<PeerMember> Lhasa(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(Output("lhasa v '" + file + "'"));
  int dashes = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("----------")) {
      ++dashes;
      continue;
    }
    if (dashes != 1) continue;
    const std::vector<std::string> w = Words(line);
    std::size_t m = 0;
    while (m < w.size() && !(w[m].size() == 5 && w[m][0] == '-' && w[m][4] == '-')) ++m;
    if (m < 3 || m + 5 > w.size()) continue;
    PeerMember p;
    p.compressed = std::stol(w[m - 3]);
    p.size = std::stol(w[m - 2]);
    p.path = From(line, w, m + 5);
    p.directory = w[m] == "-lhd-" && p.path.ends_with("/");
    out.push_back(p);
  }
  return out;
}

// unzip -Zl: mode version os size type compressed method yy-Mon-dd hh:mm name.
std::vector<PeerMember> Unzip(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(Output("unzip -Zl '" + file + "'"));
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() < 10 || w[0].size() != 10 || w[7].size() != 9) continue;
    PeerMember p;
    p.size = std::stol(w[3]);
    p.compressed = std::stol(w[5]);
    p.date = Date(std::stoi(w[7].substr(7, 2)), MonthOf(w[7].substr(3, 3)), std::stoi(w[7].substr(0, 2)));
    p.path = From(line, w, 9);
    p.directory = p.path.ends_with("/");
    out.push_back(p);
  }
  return out;
}

// arj v: "001) path", then a line with revision, host, original, compressed, ratio, date.
std::vector<PeerMember> Arj(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(Output("arj v '" + file + "'"));
  std::string path;
  for (std::string line; std::getline(in, line);) {
    if (line.size() > 5 && line[3] == ')' && line[4] == ' ') {
      path = line.substr(5);
      continue;
    }
    const std::vector<std::string> w = Words(line);
    if (path.empty() || w.size() < 7 || w[5].size() != 8 || w[5][2] != '-') continue;
    // Chapter labels are listed like members but hold no file.
    if (!(path.starts_with("<<<") && path.ends_with(">>>"))) {
      PeerMember p{path, std::stol(w[2]), std::stol(w[3]),
                   Date(std::stoi(w[5].substr(6, 2)), std::stoi(w[5].substr(3, 2)), std::stoi(w[5].substr(0, 2)))};
      p.directory = w[7].starts_with("d");
      out.push_back(p);
    }
    path.clear();
  }
  return out;
}

// lsar -l: index. flags size ratio mode yyyy-mm-dd hh:mm name.
std::vector<PeerMember> Lsar(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(Output("lsar -l '" + file + "'"));
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() < 8 || !w[0].ends_with(".") || w[5].size() != 10) continue;
    PeerMember p;
    p.size = std::stol(w[2]);
    p.date = Date(std::stoi(w[5].substr(8, 2)), std::stoi(w[5].substr(5, 2)), std::stoi(w[5].substr(0, 4)));
    p.path = From(line, w, 7);
    p.directory = w[1][0] == 'D';
    p.compressed = -1;  // lsar -l shows no compressed size
    out.push_back(p);
  }
  return out;
}

// The name column of a member as lupe shows it: the last part of the path, ASCII letters in
// upper case (ARJ keeps its case), at most 12 characters.
std::string ShownName(const std::string& path, bool keepCase) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size() && characters <= 12; ++i) {
    char c = name[i];
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++characters > 12) break;
    if (!keepCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != ' ') out += c;
  }
  return out;
}

std::string ShownDirectory(const std::string& path, bool keepCase) {
  std::string out = path;
  for (char& c : out) {
    if (c == '/') c = '\\';
    if (!keepCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

class ViewerPeers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* peer : {"lhasa", "unzip", "arj", "lsar", "lha", "zip", "7z", "arc"})
      ASSERT_EQ(std::system((std::string("command -v ") + peer + " >/dev/null").c_str()), 0)
          << peer << " missing: tools/deps.sh installs it";
    dir.WriteFile("tiny.txt", 3);
    dir.WriteFile("Mixed.Txt", 1200);
    dir.WriteFile("my file.txt", 40);
    dir.WriteFile("Müller.txt", 25);
    dir.WriteFile("+plus.txt", 7);
    dir.WriteFile("sub/sub2/hello.txt", 6);
    dir.WriteFile("sub/b.dat", 300);
    ASSERT_TRUE(dir.Shell("lha a0q L0.LZH tiny.txt 'my file.txt' sub && lha a1q L1.LZH tiny.txt 'my file.txt' sub && "
                          "lha a2q L2.LZH tiny.txt 'my file.txt' sub"));
    ASSERT_TRUE(dir.Shell("zip -qr U.ZIP tiny.txt Müller.txt +plus.txt 'my file.txt' sub && "
                          "7z a -tzip -mm=BZip2 B.ZIP Mixed.Txt tiny.txt && "
                          "7z a -tzip -pSECRET -mem=AES256 A.ZIP Mixed.Txt"));
    ASSERT_TRUE(dir.Shell("arj a -r M.ARJ Mixed.Txt Müller.txt +plus.txt sub && arj a -jb C.ARJ tiny.txt && "
                          "arj a -jb C.ARJ Mixed.Txt"));
    ASSERT_TRUE(dir.Shell("arc a T.ARC tiny.txt Mixed.Txt"));
  }

  TempDir dir;
};

TEST_F(ViewerPeers, EveryMemberThePeersListAppearsOnceInOrder) {
  const viewer_test::PlainRun run = viewer_test::RunLupePlain(kLupe, dir.Path(), dir.Path(), "C:\\*.*");
  ASSERT_EQ(run.exitCode, 0);
  struct Case {
    const char* file;
    std::vector<PeerMember> (*peer)(const std::string&);
    bool keepCase;
  } cases[] = {{"L0.LZH", Lhasa, false}, {"L1.LZH", Lhasa, false}, {"L2.LZH", Lhasa, true}, {"U.ZIP", Unzip, false},
               {"B.ZIP", Unzip, false},  {"A.ZIP", Unzip, false},  {"M.ARJ", Arj, true},    {"C.ARJ", Arj, true},
               {"T.ARC", Lsar, false}};
  for (const Case& c : cases) {
    const ListedFile* listed = nullptr;
    for (const ListedFile& f : run.files)
      if (f.name == c.file) listed = &f;
    ASSERT_NE(listed, nullptr) << c.file;
    ASSERT_FALSE(listed->noArchive) << c.file;
    const std::vector<PeerMember> peer = c.peer(dir / c.file);
    ASSERT_FALSE(peer.empty()) << c.file;
    std::vector<std::string> wantDirs, gotDirs = listed->directoryLines;
    std::vector<ListedMember> want;
    long totalSize = 0, totalCompressed = 0;
    for (const PeerMember& p : peer) {
      if (p.directory) {
        wantDirs.push_back(ShownDirectory(p.path, c.keepCase));
        continue;
      }
      want.push_back({ShownName(p.path, c.keepCase), p.size, p.date, p.compressed});
      totalSize += p.size;
      totalCompressed += p.compressed;
    }
    EXPECT_EQ(gotDirs, wantDirs) << c.file;
    ASSERT_EQ(listed->members.size(), want.size()) << c.file;
    long shownSize = 0, shownCompressed = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
      const ListedMember& got = listed->members[i];
      EXPECT_EQ(got.name, want[i].name) << c.file << " member " << i;
      EXPECT_EQ(got.size, want[i].size) << c.file << " " << want[i].name;
      if (want[i].compressed >= 0) {
        EXPECT_EQ(got.compressed, want[i].compressed) << c.file << " " << want[i].name;
      }
      if (!want[i].date.empty()) {
        EXPECT_EQ(got.date, want[i].date) << c.file << " " << want[i].name;
      }
      shownSize += got.size;
      shownCompressed += got.compressed;
    }
    // The totals are the sums of what is shown, and the peer's where it shows compressed sizes.
    EXPECT_EQ(listed->totals.substr(0, listed->totals.find("   Rate")),
              "Größe, unkomp.: " + std::to_string(shownSize) + "   Größe, komp.: " + std::to_string(shownCompressed))
        << c.file;
    EXPECT_EQ(shownSize, totalSize) << c.file;
    if (c.peer != Lsar) {
      EXPECT_EQ(shownCompressed, totalCompressed) << c.file;
    }
  }
}

}  // namespace
