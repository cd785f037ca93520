// Runs the lupe program with its output in a pipe and reads back what it printed, archive by
// archive.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace viewer_test {

struct ListedMember {
  std::string name;  // the name column without its padding ("AB.TXT")
  long size = 0;
  std::string date;  // "dd.mm. yy" as shown
  long compressed = 0;
};

struct ListedFile {
  std::string name;
  bool noArchive = false;
  std::vector<ListedMember> members;
  std::vector<std::string> directoryLines;
  std::string totals;
};

struct PlainRun {
  int exitCode = -1;
  std::string text;
  std::vector<ListedFile> files;
};

inline std::string WithoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Characters of a UTF-8 line, and the byte at which its column `column` (from 0) starts.
inline std::size_t CharacterCount(const std::string& s) {
  std::size_t n = 0;
  for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}
inline std::size_t ByteOfColumn(const std::string& s, std::size_t column) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && seen++ == column) return i;
  return std::string::npos;
}

inline std::vector<ListedFile> ParsePlain(const std::string& text) {
  std::vector<ListedFile> files;
  std::istringstream in(text);
  std::string line;
  bool inFile = false;
  while (std::getline(in, line)) {
    if (line.empty()) {
      inFile = false;
      continue;
    }
    if (!inFile) {
      ListedFile file;
      const std::string mark = " : keine Archiv-Datei !";
      if (line.size() > mark.size() && line.ends_with(mark)) {
        file.name = line.substr(0, line.size() - mark.size());
        file.noArchive = true;
      } else {
        file.name = line;
        inFile = true;
      }
      files.push_back(file);
      continue;
    }
    ListedFile& file = files.back();
    if (line.starts_with("Größe, unkomp.: ")) {
      file.totals = line;
    } else if (const std::size_t nameEnd = ByteOfColumn(line, 13); CharacterCount(line) == 70 && nameEnd != std::string::npos) {
      // The name may hold characters of several bytes; the columns after it are ASCII.
      const std::string rest = line.substr(nameEnd);
      file.members.push_back({WithoutBlanks(line.substr(0, nameEnd)), std::stol(rest.substr(12, 10)), rest.substr(3, 9),
                              std::stol(rest.substr(22, 10))});
    } else {
      file.directoryLines.push_back(line);
    }
  }
  return files;
}

// Runs lupe in `hostDir` with drive C at `driveC` and the one argument (none when empty).
inline PlainRun RunLupePlain(const std::string& lupe, const std::string& hostDir, const std::string& driveC,
                             const std::string& argument) {
  PlainRun run;
  std::string command = "cd '" + hostDir + "' && TZ=UTC0 XX=UTC0 TROVAM_DRIVES='C=" + driveC + ";Z=/' '" + lupe + "'";
  if (!argument.empty()) command += " '" + argument + "'";
  command += " </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[65536];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.text.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.files = ParsePlain(run.text);
  return run;
}

}  // namespace viewer_test
