/*
 * Carries out file and directory operations by turning a DOS name into a host path, checking what
 * stands there, and only then calling the host. Operations on a single file mostly go through
 * ResolveName, which refuses wildcards and roots, while DeleteMatching and EntryExists use the
 * directory search instead. The delete, rename, copy and move functions share LastDosError, where
 * the first failing step stays recorded; the other functions report by return value and leave it
 * alone. Checks use lstat where a link itself is meant and stat where its target counts, and
 * exchanging the two changes what gets deleted or overwritten.
 */
#include "dos/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/errors.h"
#include "dos/find.h"
#include "dos/floppy_device.h"
#include "dos/hostpath.h"
#include "dos/mounts.h"
#include "dos/paths.h"
#include "dos/shortnames.h"
#include "dos/test_faults.h"
#include "dos/whole_files.h"
#include "text/cp437.h"
#include "text/strings.h"

namespace dos {

// Each delete, rename, copy or move overwrites it, with 0 on success, so it has to be read before
// the next such call.
int LastDosError = 0;

namespace {

bool IsBareDrive(std::string_view s) {
  // The cast is needed because CP437 letters above 127 may be negative as char, which isalpha does
  // not accept.
  return s.size() == 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

// ENOENT means "path not found" when the parent directory is missing too.
int MissingError(const std::string& hostPath, int hostErrno) {
  if (hostErrno != ENOENT) return DosErrorFromErrno(hostErrno);
  const auto slash = hostPath.rfind('/');
  // For "/x" the slash is at position 0 and the parent is the root itself; an empty string would
  // make stat fail and turn error 2 into 3.
  const std::string parent = slash == 0 || slash == std::string::npos ? "/" : hostPath.substr(0, slash);
  struct stat st{};
  const bool parentThere = stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  return parentThere ? 2 : 3;
}

// An inode number is unique only within its device, so both must agree. Two hard links to one file
// count as the same file.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool IsDriveRoot(const std::string& hostPath) {
  const std::string normal = NormalHostPath(hostPath);
  for (char letter : ConfiguredLetters())
    if (DriveRoot(letter) == normal) return true;
  return false;
}

// A link skips the directory and read-only tests, since unlink removes the link whatever it points
// to. When the attributes cannot be read, the deletion is still tried and the host decides.
int DeleteHostFile(const std::string& host) {
  struct stat st{};
  if (lstat(host.c_str(), &st) != 0) return MissingError(host, errno);
  if (!S_ISLNK(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) return 5;
    std::uint8_t attr = 0;
    int error = 0;
    if (ReadHostAttributes(host, attr, error) && (attr & AttrReadOnly) != 0) return 5;
  }
  return unlink(host.c_str()) == 0 ? 0 : DosErrorFromErrno(errno);
}

// Resolves a DOS name for a file operation; wildcards are refused as DOS refuses them.
int ResolveName(std::string_view name, std::string& host) {
  if (name.empty() || HasWildcards(name)) return 2;
  ResolvedPath resolved;
  if (const int error = ResolveDosPath(name, resolved); error != 0) return error;
  if (resolved.Parts.empty()) return 5;  // a root is not a file
  host = resolved.Host();
  return 0;
}

// Empties dir but leaves dir itself to the caller. Failures are not reported: whatever remains
// makes the rmdir of its parent fail, so the directories above it stay as well.
void RemoveTree(const std::string& dir, dev_t device, const MountPoints& mounts) {
  if (IsSystemTree(NormalHostPath(dir))) return;
  // The names are collected and the handle closed before anything is deleted, so the listing is
  // not disturbed by the deletions and no handle stays open during the recursion.
  std::vector<std::string> names;
  if (DIR* handle = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(handle)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(handle);
  }
  for (const std::string& name : names) {
    const std::string path = JoinHostPath(dir, name);
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) continue;
    if (S_ISLNK(st.st_mode)) {
      unlink(path.c_str());  // the link, never what it points to
    } else if (S_ISDIR(st.st_mode)) {
      std::uint8_t attr = 0;
      int error = 0;
      // Only plain directories on the same file system are entered; a bind mount of another
      // directory has the same device, so the mount table is asked too.
      if (ReadHostAttributes(path, attr, error) && attr == AttrDirectory && st.st_dev == device &&
          !mounts.Contains(path)) {
        RemoveTree(path, device, mounts);
        rmdir(path.c_str());
      }
    } else {
      int error = 0;
      // Clearing the attributes first lets read-only files go with the tree, whereas
      // DeleteHostFile refuses them.
      WriteHostAttributes(path, 0, error);
      unlink(path.c_str());
    }
  }
}

// What stands at the target of a copy or move: 0 when it may be replaced (or is not there).
// A link is never replaced or written through, a directory or read-only file never replaced.
int TargetRefusal(const std::string& to) {
  struct stat st{};
  // Any lstat failure counts as "nothing there"; the copy or move that follows meets the real
  // error.
  if (lstat(to.c_str(), &st) != 0) return 0;
  std::uint8_t attr = 0;
  int error = 0;
  if (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode) || (ReadHostAttributes(to, attr, error) && (attr & AttrReadOnly) != 0))
    return 5;
  return 0;
}

}  // namespace

std::string ExpandSpec(std::string_view spec) {
  if (IsBareDrive(spec)) {
    const std::string current = GetCurrentDir(spec[0]);
    if (current.empty()) return std::string(spec) + "*.*";
    return text::JoinPath(current, "*.*");
  }
  // The comparison is exact, so a hidden directory is not expanded. A spec with wildcards gets 255
  // from GetAttr and passes through unchanged.
  if (text::EndsInSlash(spec) || text::IsRoot(spec) || GetAttr(spec) == AttrDirectory) return text::JoinPath(spec, "*.*");
  return std::string(spec);
}

bool FileExists(std::string_view name) {
  std::string host;
  if (ResolveName(name, host) != 0) return false;
  // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO. Testing the open
  // descriptor makes sure the type belongs to what was opened.
  const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  const bool file = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  close(fd);
  return file;
}

bool EntryExists(std::string_view spec) {
  if (spec.empty()) return false;
  FindState state;
  SearchRec rec;
  return FindFirst(spec, AttrAny, state, rec) == 0;
}

bool DirExists(std::string_view dir) {
  if (dir.empty()) return true;
  const std::string host = HostPathOf(text::StripSlash(dir));
  if (host.empty() || HasWildcards(dir)) return false;
  struct stat st{};
  // X_OK on a directory is the right to enter it, so an existing directory without that right
  // counts as absent.
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(host.c_str(), X_OK) == 0;
}

bool FloppyReady(char drive) {
  if (!IsFloppy(drive)) return false;
  const FloppyDeviceInfo device = ProbeFloppyDrive(drive);
  if (device.Kind == FloppyDeviceKind::None) {
    // Without a device the mapped directory stands for the disk.
    DIR* dir = opendir(DriveRoot(drive).c_str());
    if (dir == nullptr) return false;
    closedir(dir);
    return true;
  }
  if (device.Kind != FloppyDeviceKind::Image && device.Kind != FloppyDeviceKind::BlockDevice) return false;
  // The first sector, three tries as the BIOS read with its resets.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The device is opened anew for each try, and a short read counts as a failure like an error
    // does.
    const int fd = open(device.Path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    char sector[512];
    const ssize_t n = pread(fd, sector, sizeof sector, 0);
    close(fd);
    if (n == static_cast<ssize_t>(sizeof sector)) return true;
  }
  return false;
}

// The error value 255 has all bits set, so a caller must compare with it before testing single
// attribute bits.
std::uint8_t GetAttr(std::string_view name) {
  if (HasWildcards(name)) return 255;
  const std::string host = HostPathOf(name);
  std::uint8_t attr = 0;
  int error = 0;
  if (host.empty() || !ReadHostAttributes(host, attr, error)) return 255;
  return attr;
}

// A return of 0 does not tell success from failure when attr itself is 0.
std::uint8_t SetAttr(std::string_view name, std::uint8_t attr) {
  if (HasWildcards(name)) return 0;
  const std::string host = HostPathOf(name);
  int error = 0;
  if (host.empty() || !WriteHostAttributes(host, attr, error)) return 0;
  return attr;
}

bool MarkExecutable(std::string_view name) {
  std::string host;
  if (ResolveName(name, host) != 0) return false;
  struct stat st{};
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Shifting the read bits right by two puts them on the execute bits: mode 0640 has readers 0440,
  // which become 0110, and the file ends up as 0750.
  const mode_t readers = st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
  return chmod(host.c_str(), st.st_mode | (readers >> 2)) == 0;
}

int WriteWholeFile(std::string_view name, std::string_view bytes) {
  const std::string host = HostPathOf(name);
  if (host.empty()) return 15;  // no such drive
  std::FILE* file = std::fopen(host.c_str(), "wb");
  // Mode "wb" creates a missing file, so ENOENT here is taken as a missing directory and gives 3.
  if (!file) return DosErrorFromErrno(errno, true);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Saved at once because fclose may change errno. The close is checked too, since buffered bytes
  // may reach the disk only then and a full disk may show only there.
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!written) return DosErrorFromErrno(writeErrno);
  if (!closed) return DosErrorFromErrno(errno);
  return 0;
}

bool DeleteFile(std::string_view name) {
  std::string host;
  LastDosError = ResolveName(name, host);
  if (LastDosError == 0) LastDosError = DeleteHostFile(host);
  return LastDosError == 0;
}

void DeleteMatching(std::string_view spec) {
  int firstError = 0;
  FindState state;
  SearchRec rec;
  for (int found = FindFirst(spec, AttrAny, state, rec); found == 0; found = FindNext(state, rec)) {
    if (rec.Name == "." || rec.Name == "..") continue;
    const int error = DeleteHostFile(rec.HostPath);
    // A failure does not stop the loop, and the first error is kept: results 0, 5, 2 leave 5 in
    // LastDosError. When nothing matches it is 0.
    if (firstError == 0) firstError = error;
  }
  LastDosError = firstError;
}

bool RenameFile(std::string_view oldName, std::string_view newName) {
  std::string source;
  std::string target;
  LastDosError = ResolveName(oldName, source);
  if (LastDosError == 0) LastDosError = ResolveName(newName, target);
  if (LastDosError != 0) return false;
  if (faults::OperationFails()) {
    LastDosError = 29;
    return false;
  }
  if (DriveOf(oldName) != DriveOf(newName)) {
    LastDosError = 17;
    return false;
  }
  struct stat st{};
  if (lstat(source.c_str(), &st) != 0) {
    LastDosError = MissingError(source, errno);
    return false;
  }
  if (target == source) {
    // Only the letter case changes: use the new name exactly as given.
    target = JoinHostPath(target.substr(0, target.rfind('/')), text::Cp437ToUtf8(text::NamePart(newName)));
    if (target == source) return true;
  }
  if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Saved before the fallback's lstat can overwrite errno.
  int error = errno;
  if (error == EINVAL || error == ENOSYS) {
    // File systems without no-replace renames: check first.
    if (lstat(target.c_str(), &st) == 0) {
      LastDosError = 5;
      return false;
    }
    if (rename(source.c_str(), target.c_str()) == 0) return true;
    error = errno;
  }
  // An existing target is reported as 5 here, while DosErrorFromErrno would give 80. The source
  // was seen above, so MissingError looks at the target's directory.
  LastDosError = error == EEXIST ? 5 : MissingError(target, error);
  return false;
}

// Opening the file, not just asking for its status, makes an unreadable file give -1. Directories
// and devices give -1 as well, an empty file 0.
std::int64_t FileSizeOf(std::string_view name) {
  std::string host;
  if (ResolveName(name, host) != 0) return -1;
  const int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st{};
  const bool file = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return file ? static_cast<std::int64_t>(st.st_size) : -1;
}

bool CopyFile(std::string_view source, std::string_view target) {
  std::string from;
  std::string to;
  LastDosError = ResolveName(source, from);
  if (LastDosError == 0) LastDosError = ResolveName(target, to);
  if (LastDosError != 0) return false;
  struct stat sourceStat{};
  struct stat targetStat{};
  if (stat(from.c_str(), &sourceStat) != 0) {
    LastDosError = MissingError(from, errno);
    return false;
  }
  // stat follows links, so a target that is a link or hard link to the source is caught before the
  // copy could overwrite its own input.
  if (stat(to.c_str(), &targetStat) == 0 && SameFile(sourceStat, targetStat)) {
    LastDosError = 5;  // a copy onto itself
    return false;
  }
  LastDosError = TargetRefusal(to);
  if (LastDosError == 0 && faults::OperationFails()) LastDosError = 29;
  if (LastDosError == 0) LastDosError = CopyWhole(from, to);
  return LastDosError == 0;
}

bool MoveFile(std::string_view source, std::string_view target) {
  std::string from;
  std::string to;
  LastDosError = ResolveName(source, from);
  if (LastDosError == 0) LastDosError = ResolveName(target, to);
  if (LastDosError != 0) return false;
  if (!DirExists(text::DirPart(source))) {
    LastDosError = 3;
    return false;
  }
  struct stat sourceStat{};
  if (lstat(from.c_str(), &sourceStat) != 0) {
    LastDosError = MissingError(from, errno);
    return false;
  }
  struct stat targetStat{};
  // Moving a file onto itself is a success with nothing to do, where CopyFile reports 5.
  if (lstat(to.c_str(), &targetStat) == 0 && SameFile(sourceStat, targetStat)) return true;
  LastDosError = TargetRefusal(to);
  if (LastDosError != 0) return false;
  // On one drive a rename replaces the target in one step, so a failed move loses neither file;
  // one drive can span host file systems, and then the move is a copy as between drives. The
  // drives are compared as resolved: a target without a letter lies on the current drive.
  if (faults::OperationFails()) {
    LastDosError = 29;
    return false;
  }
  LastDosError = MoveWhole(from, to, DriveOf(source) == DriveOf(target));
  return LastDosError == 0;
}

// Works from the root down: for "C:\A\B" it checks or creates A, then A\B. Levels made before a
// failure stay, and a root alone has no parts and gives 0.
int MakePath(std::string_view path) {
  if (path.empty()) return 3;
  if (HasWildcards(path)) return 3;
  ResolvedPath resolved;
  if (const int error = ResolveDosPath(path, resolved); error != 0) return error;
  std::vector<std::string> level;
  for (const std::string& part : resolved.Parts) {
    level.push_back(part);
    const std::string host = JoinHostPath(resolved.Root, level);
    struct stat st{};
    if (stat(host.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return 5;
      continue;
    }
    // EEXIST is accepted when a directory stands there now, because another process may have
    // created it after the stat above.
    if (mkdir(host.c_str(), 0777) != 0 && !(errno == EEXIST && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
      return DosErrorFromErrno(errno, true);
  }
  return 0;
}

bool RemoveEmptyDir(std::string_view dir) {
  std::string host;
  // ResolveName already refuses the root of the named drive; IsDriveRoot also catches a directory
  // that serves as the root of another drive.
  if (ResolveName(dir, host) != 0 || IsDriveRoot(host)) return false;
  struct stat st{};
  return lstat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && rmdir(host.c_str()) == 0;
}

void DeleteTree(std::string_view dir) {
  ResolvedPath resolved;
  if (dir.empty() || HasWildcards(dir) || ResolveDosPath(dir, resolved) != 0) return;
  const std::string host = resolved.Host();
  if (IsSystemTree(NormalHostPath(host))) return;
  struct stat st{};
  if (lstat(host.c_str(), &st) != 0) return;
  if (S_ISLNK(st.st_mode)) {
    unlink(host.c_str());
    return;
  }
  if (!S_ISDIR(st.st_mode)) return;
  // A directory reached through a link may lie outside the drive, or in /proc: left alone.
  char real[PATH_MAX];
  if (realpath(host.c_str(), real) == nullptr || !HostPathIsUnder(real, resolved.Root) || IsSystemTree(real)) return;
  // Something mounted at the branch itself lies outside the drive (a drive root may be a mount).
  const MountPoints mounts;
  if (mounts.Contains(real) && !IsDriveRoot(real)) return;
  // From here on the resolved path is used, and the device number and mount table read once at the
  // start hold for the whole descent.
  RemoveTree(real, st.st_dev, mounts);
  // A drive root is emptied but kept; any other directory goes only if RemoveTree left nothing in
  // it.
  if (!IsDriveRoot(real)) rmdir(real);
}

}  // namespace dos
