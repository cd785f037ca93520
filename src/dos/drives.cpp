/*
 * Keeps one process-wide table of 26 drive slots, filled on first access and consulted by every
 * query here. InitDrives fills it from the environment text that ParseDriveTable takes apart, then
 * derives the current drive and its directory from the host working directory. Queries by letter
 * go through Find, so an unmapped letter yields an empty or false result. The setters change only
 * the table, not the working directory of the process.
 */
#include "dos/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "dos/hostpath.h"

namespace dos {

namespace {

struct Drive {
  bool Configured = false;
  std::string Root;
  std::string Device;
  std::vector<std::string> Current;
};

struct DriveTable {
  bool Ready = false;
  std::array<Drive, 26> Drives;
  char Current = 'C';
};

DriveTable& Table() {
  static DriveTable table;
  // Ready must be set before InitDrives runs, because InitDrives calls Table itself and would
  // otherwise recurse without end.
  if (!table.Ready) {
    table.Ready = true;
    InitDrives();
  }
  return table;
}

Drive* Find(char letter) {
  // The cast keeps bytes above 0x7F from reaching toupper as negative values, for which it is
  // undefined.
  const auto up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (up < 'A' || up > 'Z') return nullptr;
  Drive& d = Table().Drives[static_cast<std::size_t>(up - 'A')];
  return d.Configured ? &d : nullptr;
}

// Roots are compared with the host working directory, which has no links in it.
std::string CanonicalRoot(const std::string& dir) {
  char buffer[PATH_MAX];
  // realpath fails for a directory that does not exist; such a root is still kept, so the drive
  // stays configured while DriveValid can report it as absent.
  if (realpath(dir.c_str(), buffer) != nullptr) return buffer;
  return NormalHostPath(dir);
}

}  // namespace

std::vector<DriveMapping> ParseDriveTable(std::string_view text) {
  std::vector<DriveMapping> result;
  while (!text.empty()) {
    const auto end = text.find(';');
    std::string_view item = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (item.size() < 3 || item[1] != '=') continue;
    const auto letter = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
    if (letter < 'A' || letter > 'Z') continue;
    item.remove_prefix(2);
    DriveMapping mapping;
    mapping.Letter = letter;
    const auto comma = item.find(',');
    mapping.Root = std::string(item.substr(0, comma));
    if (comma != std::string_view::npos) mapping.Device = std::string(item.substr(comma + 1));
    // This test comes before the duplicate check, so a rejected item does not claim its letter:
    // "C=data;C=/data" maps C to /data. Among acceptable items the first one wins.
    if (mapping.Root.empty() || mapping.Root.front() != '/') continue;
    bool duplicate = false;
    for (const DriveMapping& other : result) duplicate = duplicate || other.Letter == letter;
    if (!duplicate) result.push_back(std::move(mapping));
  }
  return result;
}

void InitDrives() {
  DriveTable& table = Table();
  // Clearing the slots also forgets the current directory of every drive, so each starts at its
  // root again.
  table.Drives = {};
  std::vector<DriveMapping> mappings;
  if (const char* text = std::getenv("TROVAM_DRIVES")) mappings = ParseDriveTable(text);
  // The defaults also apply when the variable is set but holds no usable item. Without an absolute
  // HOME only Z is mapped.
  if (mappings.empty()) {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') mappings.push_back({'C', home, {}});
    mappings.push_back({'Z', "/", {}});
  }
  for (const DriveMapping& mapping : mappings) {
    Drive& d = table.Drives[static_cast<std::size_t>(mapping.Letter - 'A')];
    d.Configured = true;
    d.Root = CanonicalRoot(mapping.Root);
    if (mapping.Letter <= 'B') d.Device = mapping.Device;
  }

  // The current drive is the one whose root is the longest prefix of the working directory.
  char cwd[PATH_MAX];
  const std::string here = getcwd(cwd, sizeof cwd) != nullptr ? NormalHostPath(cwd) : std::string();
  char best = 0;
  std::size_t bestLength = 0;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const Drive& d = table.Drives[static_cast<std::size_t>(letter - 'A')];
    if (!d.Configured || !HostPathIsUnder(here, d.Root)) continue;
    // With C=/home/anna and Z=/, a working directory of /home/anna/src lies under both; C wins by
    // 10 characters to 1. For equal roots the strict comparison keeps the earlier letter.
    if (best == 0 || d.Root.size() > bestLength) {
      best = letter;
      bestLength = d.Root.size();
    }
  }
  if (best != 0) {
    table.Current = best;
    table.Drives[static_cast<std::size_t>(best - 'A')].Current = HostPartsBelow(here, table.Drives[static_cast<std::size_t>(best - 'A')].Root);
    return;
  }
  const std::string letters = ConfiguredLetters();
  // Reached when the working directory lies under no mapped root: C is preferred, else the first
  // configured letter.
  table.Current = letters.find('C') != std::string::npos ? 'C' : (letters.empty() ? 'C' : letters.front());
}

bool DriveConfigured(char letter) { return Find(letter) != nullptr; }

bool DriveValid(char letter) {
  const Drive* d = Find(letter);
  if (d == nullptr) return false;
  if (IsFloppy(letter)) return true;
  struct stat st{};
  return stat(d->Root.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFloppy(char letter) {
  const auto up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  return (up == 'A' || up == 'B') && Find(up) != nullptr;
}

std::string DriveRoot(char letter) {
  const Drive* d = Find(letter);
  return d == nullptr ? std::string() : d->Root;
}

std::string FloppyDevice(char letter) {
  const Drive* d = Find(letter);
  return d == nullptr ? std::string() : d->Device;
}

std::string ConfiguredLetters() {
  std::string letters;
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (Table().Drives[static_cast<std::size_t>(letter - 'A')].Configured) letters.push_back(letter);
  return letters;
}

char CurrentDrive() { return Table().Current; }

std::vector<std::string> CurrentParts(char letter) {
  const Drive* d = Find(letter);
  return d == nullptr ? std::vector<std::string>() : d->Current;
}

void SetCurrentParts(char letter, std::vector<std::string> parts) {
  if (Drive* d = Find(letter)) d->Current = std::move(parts);
}

void SetCurrentDriveLetter(char letter) {
  // An unmapped letter leaves the current drive as it was. Being configured is enough; the root
  // directory is not checked.
  if (Find(letter) != nullptr) Table().Current = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

}  // namespace dos
