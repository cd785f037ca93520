#include "dos/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <thread>
#include <utility>

#include "dos/errors.h"
#include "dos/hostpath.h"
#include "dos/shortnames.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

namespace {

// Listings are cached per directory while its modification time stays the same. File systems
// stamp times with a coarse clock, so a directory changed in the last seconds is always re-read.
constexpr time_t kSettledSeconds = 2;
struct CachedListing {
  struct timespec Modified{};
  std::shared_ptr<const std::vector<DirectoryEntry>> Entries;
};

std::map<std::string, CachedListing>& Cache() {
  static std::map<std::string, CachedListing> cache;
  return cache;
}

const CachedListing* FreshCacheEntry(const std::string& hostDir, const struct stat& dir) {
  const auto& cache = Cache();
  const auto found = cache.find(hostDir);
  if (found == cache.end() || found->second.Modified.tv_sec != dir.st_mtim.tv_sec ||
      found->second.Modified.tv_nsec != dir.st_mtim.tv_nsec)
    return nullptr;
  return &found->second;
}

struct HostEntry {
  std::string Name;
  unsigned char Type;
};

// The entries of a directory except "." and ".."; false (errno set) when it cannot be read.
bool ReadHostEntries(const std::string& hostDir, std::vector<HostEntry>& entries) {
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return false;
  struct stat st{};
  // Directories take at least some 16 bytes per entry: room for all of them at once, roughly.
  if (fstat(dirfd(dir), &st) == 0 && st.st_size > 0) entries.reserve(static_cast<std::size_t>(st.st_size / 32));
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") entries.push_back({std::string(name), entry->d_type});
  }
  closedir(dir);
  return true;
}

// The first eight bytes of a name as one number that orders as the bytes do.
std::uint64_t NamePrefix(const std::string& name) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i)
    prefix = (prefix << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
  return prefix;
}

// The order of entries by host name, sorted on a number for the first bytes and on the names
// only where those agree.
std::vector<std::size_t> SortedOrder(const std::vector<HostEntry>& entries) {
  struct Key {
    std::uint64_t Prefix;
    std::size_t Index;
  };
  std::vector<Key> keys;
  keys.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) keys.push_back({NamePrefix(entries[i].Name), i});
  std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
    return entries[a.Index].Name < entries[b.Index].Name;
  });
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const Key& key : keys) order.push_back(key.Index);
  return order;
}

// False (errno set) when the directory cannot be read.
bool ReadListing(const std::string& hostDir, std::vector<DirectoryEntry>& entries) {
  std::vector<HostEntry> read;
  if (!ReadHostEntries(hostDir, read)) return false;
  const std::vector<std::size_t> order = SortedOrder(read);
  std::vector<std::string> names;
  names.reserve(read.size());
  for (std::size_t i : order) names.push_back(std::move(read[i].Name));
  std::vector<std::string> dosNames = ShortNamesOf(names);
  entries.reserve(names.size());
  for (std::size_t k = 0; k < names.size(); ++k)
    entries.push_back({std::move(names[k]), std::move(dosNames[k]), read[order[k]].Type});
  return true;
}

// The listing of a directory whose status is known.
DirectoryListing ListingOf(const std::string& hostDir, const struct stat& dir, int* dosError) {
  if (const CachedListing* cached = FreshCacheEntry(hostDir, dir)) return DirectoryListing(cached->Entries);
  auto entries = std::make_shared<std::vector<DirectoryEntry>>();
  if (!ReadListing(hostDir, *entries)) {
    // A directory that can be entered but not read is no empty directory.
    if (dosError) *dosError = DosErrorFromErrno(errno);
    return {};
  }
  auto& cache = Cache();
  if (time(nullptr) - dir.st_mtim.tv_sec >= kSettledSeconds) {
    if (cache.size() > 64) cache.clear();
    cache[hostDir] = {dir.st_mtim, entries};
  } else {
    cache.erase(hostDir);
  }
  return DirectoryListing(std::move(entries));
}

// A host name equals a CP437 name apart from case, as SameText compares the host name's CP437
// form. Plain ASCII needs no conversion.
bool SameName(const std::string& hostName, std::string_view name) {
  if (hostName.size() == name.size() &&
      std::all_of(hostName.begin(), hostName.end(), [](char c) { return c > 0 && c < 0x7F; }))
    return text::SameText(hostName, name);
  return text::SameText(text::Utf8ToCp437(hostName), name);
}

// --- Single names without the table ---------------------------------------------------------
//
// On a case-sensitive file system the only way to know that no spelling of a name exists is to
// read the whole directory. For a printable ASCII name the spellings that match it are exactly
// its letter-case variants, and asking the file system for each of them costs less than reading
// a big directory.

constexpr int kMaxProbedLetters = 10;
constexpr off_t kDirectoryBytesPerProbe = 48;
constexpr std::size_t kProbesPerThread = 128;
constexpr std::size_t kMaxProbeThreads = 8;
// Below this size a directory's table costs little and is kept: lookups use it.
constexpr off_t kBigDirectoryBytes = 64 * 1024;

// The number of letters of a name whose every case variant may be asked for; -1 when other
// host names could match it too (characters beyond ASCII, or '?', which stands for the
// characters CP437 lacks).
int ProbeableLetters(std::string_view name) {
  int letters = 0;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u > 0x7E || c == '?') return -1;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) ++letters;
  }
  return letters;
}

// Every spelling of an ASCII name that differs from it only in letter case, itself included.
std::vector<std::string> CaseVariants(std::string_view name, int letters) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < name.size(); ++i)
    if ((name[i] >= 'a' && name[i] <= 'z') || (name[i] >= 'A' && name[i] <= 'Z')) at.push_back(i);
  std::vector<std::string> variants;
  variants.reserve(std::size_t{1} << letters);
  for (unsigned mask = 0; mask < (1u << letters); ++mask) {
    std::string v(name);
    for (std::size_t k = 0; k < at.size(); ++k) {
      const char upper = static_cast<char>(v[at[k]] & ~0x20);
      v[at[k]] = (mask >> k) & 1u ? static_cast<char>(upper | 0x20) : upper;
    }
    variants.push_back(std::move(v));
  }
  return variants;
}

// What the probes of a settled directory found, kept like its listing would be.
struct ProbedNames {
  struct timespec Modified{};
  std::vector<std::string> Names;
};

std::map<std::string, ProbedNames>& ProbeCache() {
  static std::map<std::string, ProbedNames> cache;
  return cache;
}

// Asks the file system for every case variant of the name.
std::vector<std::string> ProbedCaseVariants(const std::string& hostDir, const struct stat& dir, const std::string& name,
                                            int letters) {
  auto& cache = ProbeCache();
  const std::string key = hostDir + '/' + name;
  const auto known = cache.find(key);
  if (known != cache.end() && known->second.Modified.tv_sec == dir.st_mtim.tv_sec &&
      known->second.Modified.tv_nsec == dir.st_mtim.tv_nsec)
    return known->second.Names;
  std::vector<std::string> found;
  const int fd = open(hostDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return found;
  std::vector<std::string> variants = CaseVariants(name, letters);
  // Each probe is a path lookup of its own; a long name's thousand of them take milliseconds
  // at start-up, so they are shared out among a few threads.
  const std::size_t threads = variants.size() < kProbesPerThread ? 1
                              : std::min<std::size_t>({kMaxProbeThreads, variants.size() / kProbesPerThread,
                                                       std::max(1u, std::thread::hardware_concurrency())});
  std::vector<std::vector<std::string>> foundBy(threads);
  const auto probe = [&](std::size_t part) {
    for (std::size_t i = part; i < variants.size(); i += threads) {
      struct stat st{};
      if (fstatat(fd, variants[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) foundBy[part].push_back(variants[i]);
    }
  };
  std::vector<std::thread> helpers;
  for (std::size_t part = 1; part < threads; ++part) helpers.emplace_back(probe, part);
  probe(0);
  for (std::thread& helper : helpers) helper.join();
  close(fd);
  for (std::vector<std::string>& names : foundBy)
    for (std::string& n : names) found.push_back(std::move(n));
  std::sort(found.begin(), found.end());
  if (time(nullptr) - dir.st_mtim.tv_sec >= kSettledSeconds) {
    if (cache.size() > 256) cache.clear();
    cache[key] = {dir.st_mtim, found};
  }
  return found;
}

// The host names of a directory that equal the CP437 name apart from case, in sorted order:
// from the directory's table where it is cheap or kept already, else from probes, else from a
// reading of its names. False when the directory cannot be looked into.
bool CaseMatches(const std::string& hostDir, const std::string& name, std::vector<std::string>& names) {
  names.clear();
  struct stat dir{};
  if (stat(hostDir.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode)) return false;
  const bool tableKept = FreshCacheEntry(hostDir, dir) != nullptr;
  if (tableKept || dir.st_size < kBigDirectoryBytes) {
    int error = 0;
    for (const DirectoryEntry& entry : ListingOf(hostDir, dir, &error))
      if (SameName(entry.HostName, name)) names.push_back(entry.HostName);
    return error == 0;
  }
  const int letters = ProbeableLetters(name);
  if (letters >= 0 && letters <= kMaxProbedLetters && (off_t{1} << letters) * kDirectoryBytesPerProbe < dir.st_size) {
    names = ProbedCaseVariants(hostDir, dir, name, letters);
    return true;
  }
  std::vector<HostEntry> entries;
  if (!ReadHostEntries(hostDir, entries)) return false;
  for (HostEntry& entry : entries)
    if (SameName(entry.Name, name)) names.push_back(std::move(entry.Name));
  std::sort(names.begin(), names.end());
  return true;
}

// True when hostDir holds another spelling of hostName (apart from case) that sorts before
// it: that one keeps the short form, and hostName gets an alias.
bool EarlierCaseVariantIn(const std::string& hostDir, const std::string& hostName) {
  std::vector<std::string> names;
  return CaseMatches(hostDir, text::Utf8ToCp437(hostName), names) && !names.empty() && names.front() < hostName;
}

std::string DosNameFromTable(const std::string& hostDir, std::string_view hostName) {
  for (const DirectoryEntry& entry : ListDirectory(hostDir))
    if (entry.HostName == hostName) return entry.DosName;
  return {};
}

}  // namespace

const std::vector<DirectoryEntry>& DirectoryListing::None() {
  static const std::vector<DirectoryEntry> none;
  return none;
}

DirectoryListing ListDirectory(const std::string& hostDir, int* dosError) {
  if (dosError) *dosError = 0;
  struct stat st{};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (dosError) *dosError = 3;
    return {};
  }
  return ListingOf(hostDir, st, dosError);
}

std::string DosNameIn(const std::string& hostDir, std::string_view hostName) {
  const std::string shortForm = ShortFormOf(hostName);
  // A valid short name is its own DOS name unless another spelling of it came first.
  if (!shortForm.empty() && !EarlierCaseVariantIn(hostDir, std::string(hostName))) return shortForm;
  if (std::string dosName = DosNameFromTable(hostDir, hostName); !dosName.empty()) return dosName;
  return shortForm.empty() ? text::Utf8ToCp437(hostName) : shortForm;
}

std::string HostNameIgnoringCase(const std::string& hostDir, std::string_view name, const NameAccepted& accept) {
  const auto taken = [&](const std::string& hostName) {
    const std::string path = JoinHostPath(hostDir, hostName);
    struct stat st{};
    if (!accept) return lstat(path.c_str(), &st) == 0;
    return stat(path.c_str(), &st) == 0 && accept(hostName, st);
  };
  const std::string exact = text::Cp437ToUtf8(name);
  if (taken(exact)) return exact;
  std::vector<std::string> names;
  if (!CaseMatches(hostDir, std::string(name), names)) return {};
  for (const std::string& candidate : names)
    if (taken(candidate)) return candidate;
  return {};
}

std::string HostNameIn(const std::string& hostDir, std::string_view dosName) {
  const std::string given = text::Cp437ToUtf8(dosName);
  if (HasWildcards(dosName)) return given;
  struct stat st{};
  if (lstat(JoinHostPath(hostDir, given).c_str(), &st) == 0) return given;

  // Only an alias needs the table: any other DOS name is some host name's own spelling.
  if (dosName.find('~') != std::string_view::npos) {
    for (const DirectoryEntry& entry : ListDirectory(hostDir))
      if (text::SameText(entry.DosName, dosName)) return entry.HostName;
  }
  if (std::vector<std::string> names; CaseMatches(hostDir, std::string(dosName), names) && !names.empty())
    return names.front();

  // Programs keep their DOS names: ARJ.EXE is the host's executable "arj".
  const std::string ext = text::UpCaseStr(text::ExtPart(dosName));
  if (ext == ".EXE" || ext == ".COM") {
    const auto executable = [&](const std::string& hostName, const struct stat& target) {
      return S_ISREG(target.st_mode) && access(JoinHostPath(hostDir, hostName).c_str(), X_OK) == 0;
    };
    if (std::string program = HostNameIgnoringCase(hostDir, text::BaseName(dosName), executable); !program.empty())
      return program;
  }
  return given;
}

}  // namespace dos
