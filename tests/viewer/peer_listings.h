// What the peer listers (lhasa, unzip with 7z's names, arj, arc, lsar) show of an archive, in
// the viewer's terms, and how lupe's name column and path lines show the same members.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "plain_output.h"

namespace viewer_test {

// What a peer lists of one member.
struct PeerMember {
  std::string path;  // as the peer shows it, '/' separated
  long size = 0, compressed = 0;  // compressed -1: the peer shows none
  std::string date;  // "dd.mm. yy", empty when the peer shows no year
  bool directory = false;
};

// Standard output of a shell command run with TZ=UTC0, its errors dropped.
inline std::string PeerOutput(const std::string& command) {
  std::string text;
  FILE* pipe = popen(("TZ=UTC0 " + command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  pclose(pipe);
  return text;
}

inline std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The rest of a line from its word `from` on, blanks kept (names may hold blanks).
inline std::string From(const std::string& line, const std::vector<std::string>& words, std::size_t from) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < from; ++i) at = line.find(words[i], at) + words[i].size();
  return line.substr(line.find(words[from], at));
}

inline std::string Date(int day, int month, int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d.%2d. %02d", day, month, year % 100);
  return text;
}

inline int MonthOf(const std::string& name) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i)
    if (name == kMonths[i]) return i + 1;
  return 0;
}

inline bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// lhasa v: ... PACKED SIZE RATIO METHOD CRC STAMP NAME; STAMP is "Mon dd yyyy", or
// "Mon dd hh:mm" without a year for recent members.
inline std::vector<PeerMember> Lhasa(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(PeerOutput("lhasa v '" + file + "'"));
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
    if (m < 3 || m + 6 > w.size()) continue;
    PeerMember p;
    p.compressed = std::stol(w[m - 3]);
    p.size = std::stol(w[m - 2]);
    p.path = From(line, w, m + 5);
    // A symbolic link shows its target: "name -> target".
    if (const std::size_t arrow = p.path.find(" -> "); arrow != std::string::npos) p.path.resize(arrow);
    if (w[m + 4].size() == 4 && AllDigits(w[m + 4]) && AllDigits(w[m + 3]))
      p.date = Date(std::stoi(w[m + 3]), MonthOf(w[m + 2]), std::stoi(w[m + 4]));
    p.directory = w[m] == "-lhd-" && p.path.ends_with("/");
    out.push_back(p);
  }
  return out;
}

// 7z l -slt: the members' paths, in the order of the central directory. unzip shows names of
// members that MS-DOS tools flagged as UTF-8 in a code page of its own; 7z decodes them.
inline std::vector<std::string> SevenZipPaths(const std::string& file) {
  std::vector<std::string> paths;
  std::istringstream in(PeerOutput("7z l -slt '" + file + "'"));
  bool members = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "----------") members = true;
    if (members && line.starts_with("Path = ")) paths.push_back(line.substr(7));
  }
  return paths;
}

// 7z l -slt: a block of "Key = value" lines per member, after the archive's own block. A
// peer for ZIP and ARJ only: it keeps LZH's "./", takes a link for a directory and knows
// neither LZH level 3 nor ARC.
inline std::vector<PeerMember> SevenZip(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(PeerOutput("7z l -slt '" + file + "'"));
  bool members = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "----------") members = true;
    if (!members) continue;
    auto value = [&](const char* key) {
      const std::string prefix = std::string(key) + " = ";
      return line.starts_with(prefix) ? line.substr(prefix.size()) : std::string();
    };
    if (line.starts_with("Path = ")) {
      out.emplace_back();
      out.back().path = value("Path");
    } else if (out.empty()) {
      continue;
    } else if (line.starts_with("Folder = ")) {
      out.back().directory = value("Folder") == "+";
    } else if (line.starts_with("Size = ")) {
      out.back().size = std::stol(value("Size"));
    } else if (line.starts_with("Packed Size = ")) {
      out.back().compressed = std::stol(value("Packed Size"));
    } else if (line.starts_with("Modified = ") && value("Modified").size() >= 10) {
      const std::string d = value("Modified");
      out.back().date = Date(std::stoi(d.substr(8, 2)), std::stoi(d.substr(5, 2)), std::stoi(d.substr(0, 4)));
    }
  }
  return out;
}

// unzip -Zl: mode version os size type compressed method yy-Mon-dd hh:mm name.
inline std::vector<PeerMember> Unzip(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(PeerOutput("unzip -Zl '" + file + "'"));
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> w = Words(line);
    if (w.size() < 10 || w[7].size() != 9 || w[1].size() < 3 || w[1][1] != '.' || !AllDigits(w[3]) || !AllDigits(w[5]))
      continue;
    PeerMember p;
    p.size = std::stol(w[3]);
    p.compressed = std::stol(w[5]);
    p.date = Date(std::stoi(w[7].substr(7, 2)), MonthOf(w[7].substr(3, 3)), std::stoi(w[7].substr(0, 2)));
    p.path = From(line, w, 9);
    p.directory = p.path.ends_with("/");
    out.push_back(p);
  }
  const std::vector<std::string> paths = SevenZipPaths(file);
  if (paths.size() == out.size())
    for (std::size_t i = 0; i < out.size(); ++i)
      if (!out[i].directory) out[i].path = paths[i];
  return out;
}

// arj v: "001) path", then a line with revision, host, original, compressed, ratio, date. In
// an archive of long names (-hf1) the path stands alone on the line after "001) ".
inline std::vector<PeerMember> Arj(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(PeerOutput("arj v '" + file + "'"));
  std::string path;
  bool pathOnNextLine = false;
  for (std::string line; std::getline(in, line);) {
    if (pathOnNextLine) {
      path = line;
      pathOnNextLine = false;
      continue;
    }
    if (line.size() >= 5 && line[3] == ')' && line[4] == ' ') {
      path = line.substr(5);
      pathOnNextLine = path.empty();
      continue;
    }
    const std::vector<std::string> w = Words(line);
    if (path.empty() || w.size() < 7 || w[5].size() != 8 || w[5][2] != '-') continue;
    // Chapter labels are listed like members but hold no file.
    if (!(path.starts_with("<<<") && path.ends_with(">>>"))) {
      PeerMember p{path, std::stol(w[2]), std::stol(w[3]),
                   Date(std::stoi(w[5].substr(6, 2)), std::stoi(w[5].substr(3, 2)), std::stoi(w[5].substr(0, 2)))};
      p.directory = w.size() > 7 && w[7].starts_with("d");
      out.push_back(p);
    }
    path.clear();
  }
  return out;
}

// arc v: name length stowage SF size-now day month yy time crc, between "====" lines.
inline std::vector<PeerMember> ArcV(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(PeerOutput("arc v '" + file + "'"));
  int rules = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("====") != std::string::npos) {
      ++rules;
      continue;
    }
    if (rules != 1) continue;
    const std::vector<std::string> w = Words(line);
    if (w.size() < 10) continue;
    const std::size_t n = w.size();
    PeerMember p;
    p.path = line.substr(0, 12);
    while (!p.path.empty() && p.path.back() == ' ') p.path.pop_back();
    p.size = std::stol(w[n - 9]);
    p.compressed = std::stol(w[n - 6]);
    p.date = Date(std::stoi(w[n - 5]), MonthOf(w[n - 4]), std::stoi(w[n - 3]));
    out.push_back(p);
  }
  return out;
}

// lsar -l: index. flags size ratio mode yyyy-mm-dd hh:mm name.
inline std::vector<PeerMember> Lsar(const std::string& file) {
  std::vector<PeerMember> out;
  std::istringstream in(PeerOutput("lsar -l '" + file + "'"));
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
// upper case (ARJ and level-2 LZH keep their case), at most 12 characters, no blanks.
inline std::string ShownName(const std::string& path, bool keepCase) {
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

// A directory's path line: backslashes, and a trailing one.
inline std::string ShownDirectory(const std::string& path, bool keepCase) {
  std::string out = path;
  for (char& c : out) {
    if (c == '/') c = '\\';
    if (!keepCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (!out.ends_with("\\")) out += '\\';
  return out;
}

// A name lupe shows against the peer's, where lhasa shows '?' for a character it cannot print.
inline bool SameName(const std::string& shown, const std::string& peer) {
  auto next = [](const std::string& s, std::size_t at) {
    do ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80);
    return at;
  };
  std::size_t i = 0, k = 0;
  while (i < shown.size() && k < peer.size()) {
    const std::size_t iEnd = next(shown, i), kEnd = next(peer, k);
    if (peer[k] != '?' && shown.compare(i, iEnd - i, peer, k, kEnd - k) != 0) return false;
    i = iEnd;
    k = kEnd;
  }
  return i == shown.size() && k == peer.size();
}

// Compares what lupe listed of one archive with what its peer lists: every member once, in
// order, with name, sizes and date; directories as path lines; totals the sums shown and, when
// the peer shows compressed sizes, the peer's sums.
inline void ExpectListedAsPeer(const ListedFile& listed, const std::vector<PeerMember>& peer, bool keepCase,
                               const std::string& label) {
  std::vector<std::string> wantDirs;
  std::vector<ListedMember> want;
  long totalSize = 0, totalCompressed = 0;
  bool peerShowsCompressed = true;
  for (const PeerMember& p : peer) {
    if (p.directory) {
      wantDirs.push_back(ShownDirectory(p.path, keepCase));
      continue;
    }
    want.push_back({ShownName(p.path, keepCase), p.size, p.date, p.compressed});
    totalSize += p.size;
    totalCompressed += p.compressed;
    if (p.compressed < 0) peerShowsCompressed = false;
  }
  EXPECT_EQ(listed.directoryLines, wantDirs) << label;
  ASSERT_EQ(listed.members.size(), want.size()) << label;
  long shownSize = 0, shownCompressed = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const ListedMember& got = listed.members[i];
    EXPECT_TRUE(SameName(got.name, want[i].name)) << label << " member " << i << ": " << got.name << " for "
                                                  << want[i].name;
    EXPECT_EQ(got.size, want[i].size) << label << " " << want[i].name;
    if (want[i].compressed >= 0) {
      EXPECT_EQ(got.compressed, want[i].compressed) << label << " " << want[i].name;
    }
    if (!want[i].date.empty()) {
      EXPECT_EQ(got.date, want[i].date) << label << " " << want[i].name;
    }
    shownSize += got.size;
    shownCompressed += got.compressed;
  }
  EXPECT_EQ(listed.totals.substr(0, listed.totals.find("   Rate")),
            "Größe, unkomp.: " + std::to_string(shownSize) + "   Größe, komp.: " + std::to_string(shownCompressed))
      << label;
  EXPECT_EQ(shownSize, totalSize) << label;
  if (peerShowsCompressed) {
    EXPECT_EQ(shownCompressed, totalCompressed) << label;
  }
}

}  // namespace viewer_test
