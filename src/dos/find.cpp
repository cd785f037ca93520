#include "dos/find.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "dos/attributes.h"
#include "dos/directory.h"
#include "dos/hostpath.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

// One reading of a directory for searches: its listing, and each entry's status and attributes
// asked of the file system (on the directory's descriptor) the first time a search needs them.
class DirectoryScan {
 public:
  // 0, or 5 when the directory may be entered but not read.
  int Open(const ResolvedPath& dir, const std::string& hostDir) {
    dir_ = dir;
    hostDir_ = hostDir;
    int error = 0;
    listing_ = ListDirectory(hostDir, &error);
    if (error != 0) return error;
    fd_ = open(hostDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    looked_.assign(listing_.size(), Looked{});
    path_ = JoinHostPath(hostDir, "");
    dirLength_ = path_.size();
    return 0;
  }
  ~DirectoryScan() {
    if (fd_ >= 0) close(fd_);
  }
  DirectoryScan() = default;
  DirectoryScan(const DirectoryScan&) = delete;
  DirectoryScan& operator=(const DirectoryScan&) = delete;

  const DirectoryListing& Entries() const { return listing_; }
  const ResolvedPath& Dir() const { return dir_; }
  const std::string& HostDir() const { return hostDir_; }

  // The attribute of entry i, asked of the file system the first time; false when the entry
  // is gone.
  bool AttrOf(std::size_t i, std::uint8_t& attr) {
    Looked& looked = looked_[i];
    if (looked.State == Looked::NotYet) Look(i, looked);
    attr = looked.Attr;
    return looked.State == Looked::Present;
  }

  // The record of an entry AttrOf found. Written into rec's own strings, which a search loop
  // hands in again and again.
  void Fill(std::size_t i, SearchRec& rec) const {
    const Looked& looked = looked_[i];
    const DirectoryEntry& entry = listing_[i];
    rec.Name.assign(entry.DosName);
    rec.Attr = looked.Attr;
    rec.Time = looked.Time;
    rec.Size = looked.Size;
    rec.HostPath.assign(path_, 0, dirLength_);
    rec.HostPath.append(entry.HostName);
    rec.IsLink = looked.IsLink;
  }

 private:
  struct Looked {
    enum : std::uint8_t { NotYet, Present, Gone } State = NotYet;
    std::uint8_t Attr = 0;
    bool IsLink = false;
    std::uint32_t Time = 0;
    std::int64_t Size = 0;
  };

  // One status on the directory's descriptor (a second one for a link's target), and the
  // attributes where the file system can keep them.
  void Look(std::size_t i, Looked& looked) {
    const std::string& name = listing_[i].HostName;
    path_.resize(dirLength_);
    path_.append(name);
    const int at = fd_ >= 0 ? fd_ : AT_FDCWD;
    const char* relative = fd_ >= 0 ? name.c_str() : path_.c_str();
    struct stat st{};
    if (fstatat(at, relative, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      looked.State = Looked::Gone;
      return;
    }
    looked.IsLink = S_ISLNK(st.st_mode);
    // A link counts as what it leads to; a dangling one as a file.
    if (looked.IsLink) {
      struct stat target{};
      if (fstatat(at, relative, &target, 0) == 0) st = target;
    }
    const bool directory = S_ISDIR(st.st_mode);
    looked.Attr = HostAttributesOf(path_, directory, (st.st_mode & S_IWUSR) != 0, st.st_dev);
    looked.Time = PackDosTime(st.st_mtime);
    looked.Size = directory ? 0 : static_cast<std::int64_t>(st.st_size);
    looked.State = Looked::Present;
  }

  ResolvedPath dir_;
  std::string hostDir_;
  std::string path_;  // the directory and "/", the entry's name behind it
  std::size_t dirLength_ = 0;
  int fd_ = -1;
  DirectoryListing listing_;
  std::vector<Looked> looked_;
};

namespace {

constexpr int kNoMoreFiles = 18;

bool MakeRecord(const std::string& hostPath, std::string dosName, SearchRec& rec) {
  std::uint8_t attr = 0;
  int error = 0;
  if (!ReadHostAttributes(hostPath, attr, error)) return false;
  struct stat st{};
  if (stat(hostPath.c_str(), &st) != 0 && lstat(hostPath.c_str(), &st) != 0) return false;
  rec.Name = std::move(dosName);
  rec.Attr = attr;
  rec.Time = PackDosTime(st.st_mtime);
  rec.Size = (attr & AttrDirectory) != 0 ? 0 : static_cast<std::int64_t>(st.st_size);
  rec.HostPath = hostPath;
  struct stat link{};
  rec.IsLink = lstat(hostPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  return true;
}

bool NameMatches(std::string_view pattern, const SpecPattern& spec, const DirectoryEntry& entry) {
  if (spec.Matches(entry.DosName)) return true;
  // A name given in full also finds its long host name.
  return !HasWildcards(pattern) && text::SameText(text::Utf8ToCp437(entry.HostName), pattern);
}

// Entries the directory already reports as something the search leaves out need no status.
bool LeftOutByType(unsigned char type, std::uint8_t attr, FindOnly only) {
  if (type == DT_UNKNOWN || type == DT_LNK) return false;
  if (type == DT_DIR) return (attr & AttrDirectory) == 0;  // a directory always has the bit
  return only == FindOnly::PlainDirectories;
}

// "." and ".." of a search that asks for directories, outside a drive root.
void AddDots(const ResolvedPath& dir, const std::string& hostDir, FindState& state) {
  if (dir.Parts.empty() || (state.Attr & AttrDirectory) == 0) return;
  for (const char* dots : {".", ".."}) {
    SearchRec dotRec;
    const std::string host = dots[1] == '\0' ? hostDir : JoinHostPath(dir.Root, {dir.Parts.begin(), dir.Parts.end() - 1});
    if (MatchesSpec(state.Pattern, dots) && MakeRecord(host, dots, dotRec)) {
      dotRec.Attr = AttrDirectory;
      state.Dots.push_back(std::move(dotRec));
    }
  }
}

void StartSearch(std::string_view pattern, std::uint8_t attr, FindOnly only, FindState& state) {
  state.Dots.clear();
  state.NextDot = 0;
  state.Next = 0;
  state.Pattern = std::string(pattern);
  state.Spec = SpecPattern(pattern);
  state.Attr = attr;
  state.Only = only;
}

}  // namespace

bool AttributesMatch(std::uint8_t entryAttr, std::uint8_t searchAttr) {
  constexpr std::uint8_t kSpecial = AttrHidden | AttrSystem | AttrDirectory;
  return (entryAttr & kSpecial & ~searchAttr) == 0;
}

int FindFirst(std::string_view spec, std::uint8_t attr, FindState& state, SearchRec& rec, FindOnly only) {
  state = {};
  ResolvedPath dir;
  if (ResolveDosPath(text::DirPart(spec), dir) != 0) return 3;
  const std::string hostDir = dir.Host();
  struct stat st{};
  if (stat(hostDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 3;
  const std::string pattern = text::NamePart(spec);
  if (pattern.empty()) return kNoMoreFiles;
  StartSearch(pattern, attr, only, state);
  AddDots(dir, hostDir, state);
  auto scan = std::make_shared<DirectoryScan>();
  if (const int error = scan->Open(dir, hostDir); error != 0) {
    state = {};
    return error;
  }
  state.Scan = std::move(scan);
  return FindNext(state, rec);
}

int FindAgain(std::string_view pattern, std::uint8_t attr, FindState& state, SearchRec& rec, FindOnly only) {
  if (!state.Scan) return 3;
  StartSearch(pattern, attr, only, state);
  if (pattern.empty()) return kNoMoreFiles;
  AddDots(state.Scan->Dir(), state.Scan->HostDir(), state);
  return FindNext(state, rec);
}

int FindNext(FindState& state, SearchRec& rec) {
  if (state.NextDot < state.Dots.size()) {
    rec = state.Dots[state.NextDot++];
    return 0;
  }
  if (!state.Scan) return kNoMoreFiles;
  DirectoryScan& scan = *state.Scan;
  const DirectoryListing& entries = scan.Entries();
  while (state.Next < entries.size()) {
    const std::size_t i = state.Next++;
    const DirectoryEntry& entry = entries[i];
    if (LeftOutByType(entry.Type, state.Attr, state.Only) || !NameMatches(state.Pattern, state.Spec, entry)) continue;
    std::uint8_t attr = 0;
    if (!scan.AttrOf(i, attr) || !AttributesMatch(attr, state.Attr)) continue;
    if (state.Only == FindOnly::PlainDirectories && attr != AttrDirectory) continue;
    scan.Fill(i, rec);
    return 0;
  }
  return kNoMoreFiles;
}

std::vector<std::string> HostNamesMatching(std::string_view spec) {
  const bool bare = text::DirPart(spec).empty();
  const auto hostName = [bare](const std::string& hostPath) {
    return bare ? hostPath.substr(hostPath.rfind('/') + 1) : hostPath;
  };
  if (!HasWildcards(text::NamePart(spec))) {
    const std::string host = HostPathOf(spec);
    if (host.empty()) return {text::Cp437ToUtf8(spec)};
    return {hostName(host)};
  }
  std::vector<std::string> names;
  FindState state;
  SearchRec found;
  for (int rc = FindFirst(spec, 0, state, found); rc == 0; rc = FindNext(state, found))
    names.push_back(hostName(found.HostPath));
  if (names.empty()) names.push_back(text::Cp437ToUtf8(spec));
  return names;
}

}  // namespace dos
