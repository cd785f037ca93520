/*
 * Keeps one process-wide list of "NAME=value" strings in DOS form and translates at both borders:
 * DosEntryOf on the way in from environ, HostEntryOf on the way out to a child. One of the
 * MakeEnvironmentCopy functions has to run before SetEnvVar, which refuses to work without a copy;
 * GetEnvVar and HostEnvironment read environ until then. The host strings are remembered beside
 * the list, so an untouched entry can leave exactly as it came. SetMasterEnvVar bypasses the list
 * and changes the process environment itself.
 */
#include "dos/environment.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "dos/paths.h"
#include "dos/program.h"
#include "text/cp437.h"
#include "text/strings.h"

extern char** environ;

namespace dos {

namespace {

// DOS blocks hold at most 32 KB; a larger host environment keeps room for the shell's own variables.
constexpr std::size_t kMinimumSize = 32768;
// Added to the bytes in use: 40000 bytes of entries give a block of 40000 + 1 + 256 = 40257, while
// 2000 bytes get the minimum of 32768.
constexpr std::size_t kSpare = 256;

struct EnvironmentCopy {
  bool Made = false;
  std::size_t Size = 0;
  std::vector<std::string> Entries;
  // Host form of every entry as received, so that unchanged entries reach children unchanged.
  std::map<std::string, std::string> Received;
};

EnvironmentCopy& Copy() {
  static EnvironmentCopy copy;
  return copy;
}

// The key includes the equals sign, so TEMP becomes "TEMP=" and cannot match an entry of TEMP4DOS.
// A name that already ends in '=' gets no second one.
std::string KeyOf(std::string_view name) {
  std::string key = text::UpCaseStr(name);
  if (key.empty() || key.back() != '=') key.push_back('=');
  return key;
}

// Entries keep the letter case they arrived with while keys are upper case, so a host variable
// with a lower-case name is not found here, though children still receive it.
std::vector<std::string>::iterator FindEntry(std::vector<std::string>& entries, const std::string& key) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const std::string& entry) { return entry.compare(0, key.size(), key) == 0; });
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A path-valued variable may arrive in DOS form (set by the installer or typed as on DOS:
// "C:\TROVAM.CNF", "C:\BIN;D:\TOOLS") or in host form ("/opt/trovam", "/usr/bin:/bin").
bool InDosForm(std::string_view value) {
  // The drive letter decides first, so "C:/BIN" counts as DOS form in spite of its slash.
  if (value.size() >= 2 && IsLetter(value[0]) && value[1] == ':') return true;
  if (value.find(';') != std::string_view::npos) return true;
  // A host file name may contain a backslash too, so it counts only when there is no slash.
  return value.find('\\') != std::string_view::npos && value.find('/') == std::string_view::npos;
}

bool IsDosFormPathEntry(std::string_view hostEntry) {
  const auto equals = hostEntry.find('=');
  return equals != std::string_view::npos && IsPathVariable(hostEntry.substr(0, equals)) &&
         InDosForm(hostEntry.substr(equals + 1));
}

// The DOS form of one host entry.
std::string DosEntryOf(std::string_view hostEntry) {
  // Without '=' the position is npos, and substr(0, npos) takes the whole entry as the name.
  const auto equals = hostEntry.find('=');
  const std::string name = text::Utf8ToCp437(hostEntry.substr(0, equals));
  if (equals == std::string_view::npos) return name;
  const std::string_view value = hostEntry.substr(equals + 1);
  if (!IsPathVariable(name) || InDosForm(value)) return name + "=" + text::Utf8ToCp437(value);
  if (text::SameText(name, "COMSPEC")) {
    // The program is a path; options after it stay as they are.
    const auto blank = value.find(' ');
    const std::string program = DosPathOf(value.substr(0, blank));
    // The options keep their leading blank: "/bin/sh -i" splits into "/bin/sh" and " -i", so plain
    // joining restores the spacing. A program without a DOS form keeps its host path, with only
    // the characters converted.
    const std::string options = blank == std::string_view::npos ? std::string() : text::Utf8ToCp437(value.substr(blank));
    return name + "=" + (program.empty() ? text::Utf8ToCp437(value.substr(0, blank)) : program) + options;
  }
  return name + "=" + DosPathListOf(value);
}

std::string HostEntryOf(std::string_view dosEntry, const std::function<std::string(std::string_view)>& arjSwToHost) {
  const auto equals = dosEntry.find('=');
  const std::string name = text::Cp437ToUtf8(dosEntry.substr(0, equals));
  if (equals == std::string_view::npos) return name;
  const std::string_view value = dosEntry.substr(equals + 1);
  // Tested before the path check because ARJ_SW is not a path variable. An empty function counts
  // as false and leaves the value to the plain character conversion below.
  if (name == "ARJ_SW" && arjSwToHost) return name + "=" + arjSwToHost(value);
  if (!IsPathVariable(dosEntry.substr(0, equals))) return name + "=" + text::Cp437ToUtf8(value);
  if (name == "COMSPEC") {
    const auto blank = value.find(' ');
    const std::string program = HostPathOf(value.substr(0, blank));
    const std::string options = blank == std::string_view::npos ? std::string() : text::Cp437ToUtf8(value.substr(blank));
    return name + "=" + (program.empty() ? text::Cp437ToUtf8(value.substr(0, blank)) : program) + options;
  }
  return name + "=" + HostPathListOf(value);
}

}  // namespace

bool IsPathVariable(std::string_view name) {
  for (std::string_view known : {"PATH", "TEMP", "TMP", "TMPARC", "TEMP4DOS", "COMSPEC", "ACNF", "AROU", "ACOL"})
    if (name == known) return true;
  return false;
}

std::string DosPathListOf(std::string_view hostList) {
  std::string out;
  while (true) {
    const auto colon = hostList.find(':');
    const std::string_view element = hostList.substr(0, colon);
    if (!element.empty()) {
      const std::string dos = DosPathOf(element);
      if (!dos.empty()) {
        // The separator is written only between elements that were kept, so "/usr/bin::/bin"
        // leaves no gap for its empty middle element.
        if (!out.empty()) out.push_back(';');
        out += dos;
      }
    }
    if (colon == std::string_view::npos) break;
    hostList.remove_prefix(colon + 1);
  }
  return out;
}

std::string HostPathListOf(std::string_view dosList) {
  std::string out;
  while (true) {
    const auto semicolon = dosList.find(';');
    const std::string_view element = dosList.substr(0, semicolon);
    if (!element.empty()) {
      const std::string host = HostPathOf(element);
      if (!host.empty()) {
        if (!out.empty()) out.push_back(':');
        out += host;
      }
    }
    if (semicolon == std::string_view::npos) break;
    dosList.remove_prefix(semicolon + 1);
  }
  return out;
}

void MakeEnvironmentCopy(std::string_view programDir) {
  EnvironmentCopy& copy = Copy();
  copy = {};
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    std::string dos = DosEntryOf(*entry);
    // A path in DOS form is translated for children, like every path the shell sets itself.
    if (!IsDosFormPathEntry(*entry)) copy.Received[dos] = *entry;
    copy.Entries.push_back(std::move(dos));
  }
  copy.Made = true;
  // Made and Size must be set before the PATH step: without Made, GetEnvVar would read environ and
  // SetEnvVar would refuse, and with a Size of 0 nothing would fit.
  copy.Size = std::max(kMinimumSize, EnvironmentUsed() + 1 + kSpare);
  const std::string path = GetEnvVar("PATH");
  if (!programDir.empty() && path.find(programDir) == std::string::npos)
    SetEnvVar("PATH", std::string(programDir) + ";" + path);
}

void MakeEnvironmentCopy() { MakeEnvironmentCopy(ProgramDirectory()); }

// Received stays empty here, so HostEnvironment translates these entries instead of returning a
// stored host form.
void MakeEnvironmentCopyFrom(const std::vector<std::string>& entries, std::size_t size) {
  EnvironmentCopy& copy = Copy();
  copy = {};
  copy.Made = true;
  copy.Size = size;
  copy.Entries = entries;
}

bool HasEnvironmentCopy() { return Copy().Made; }

std::size_t EnvironmentUsed() {
  std::size_t used = 0;
  for (const std::string& entry : Copy().Entries) used += entry.size() + 1;
  return used;
}

std::size_t EnvironmentSize() { return Copy().Size; }

std::vector<std::string> EnvironmentEntries() { return Copy().Entries; }

bool SetEnvVar(std::string_view name, std::string_view value) {
  EnvironmentCopy& copy = Copy();
  if (!copy.Made || name.empty()) return false;
  const std::string key = KeyOf(name);
  auto old = FindEntry(copy.Entries, key);
  const std::size_t oldLength = old == copy.Entries.end() ? 0 : old->size();
  if (!value.empty()) {
    const std::size_t newEntry = old == copy.Entries.end() ? 1 : 0;
    // The result must stay below Size, which leaves a byte for the block's final zero. With Size
    // 256 and 200 bytes used, a new "A=" with 52 characters gives 200 + 2 + 52 + 1 = 255 and fits;
    // 53 characters give 256 and fail. A replaced entry's length is credited on the right, and its
    // terminating zero is reused.
    if (EnvironmentUsed() + key.size() + value.size() + newEntry >= copy.Size + oldLength) return false;
  }
  // A replaced variable moves to the end of the list. Deleting one that is not set also succeeds.
  if (old != copy.Entries.end()) copy.Entries.erase(old);
  if (!value.empty()) copy.Entries.push_back(key + std::string(value));
  return true;
}

std::string GetEnvVar(std::string_view name) {
  const std::string key = KeyOf(name);
  if (Copy().Made) {
    auto& entries = Copy().Entries;
    const auto found = FindEntry(entries, key);
    return found == entries.end() ? std::string() : found->substr(key.size());
  }
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string dos = DosEntryOf(*entry);
    if (dos.compare(0, key.size(), key) == 0) return dos.substr(key.size());
  }
  return {};
}

// An empty value stores an empty variable here, where SetEnvVar would delete it. The copy is not
// touched, so once it exists GetEnvVar does not see the change.
bool SetMasterEnvVar(std::string_view name, std::string_view value) {
  const std::string host = HostEntryOf(text::UpCaseStr(name) + "=" + std::string(value), {});
  const auto equals = host.find('=');
  return setenv(host.substr(0, equals).c_str(), host.substr(equals + 1).c_str(), 1) == 0;
}

std::vector<std::string> HostEnvironment(const std::function<std::string(std::string_view)>& arjSwToHost) {
  const EnvironmentCopy& copy = Copy();
  std::vector<std::string> host;
  if (!copy.Made) {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) host.emplace_back(*entry);
    return host;
  }
  for (const std::string& entry : copy.Entries) {
    // The lookup uses name and value together: a new value misses and is translated, and setting
    // the old value back finds the received form again. ARJ_SW is translated even when unchanged
    // if a converter is given.
    const auto received = copy.Received.find(entry);
    const bool arjSw = entry.compare(0, 7, "ARJ_SW=") == 0 && arjSwToHost;
    host.push_back(received != copy.Received.end() && !arjSw ? received->second : HostEntryOf(entry, arjSwToHost));
  }
  return host;
}

}  // namespace dos
