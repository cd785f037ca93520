#include "dos/whole_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

#include "dos/attributes.h"
#include "dos/errors.h"
#include "dos/test_faults.h"

namespace dos {

namespace {

// The temporary name beside the target: hidden, and never a name of the package.
std::string TemporaryNameFor(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return dir + "." + name + ".part";
}

// Writes all of data; false with errno set on failure (a full disk included).
bool WriteAll(int fd, const char* data, std::size_t size) {
  if (!faults::MayWrite(size)) {
    errno = ENOSPC;
    return false;
  }
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Opens a fresh temporary file for `path` (a leftover of an earlier, interrupted run is removed).
int OpenTemporary(const std::string& temporary, mode_t mode) {
  unlink(temporary.c_str());
  return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// Flushes, closes and renames the temporary file over `path`; 0 or the host errno. The
// temporary file is gone afterwards either way.
int Commit(int fd, const std::string& temporary, const std::string& path) {
  int error = 0;
  if (fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

// Gives up a temporary file; the DOS error code of hostErrno.
int Abandon(int fd, const std::string& temporary, int hostErrno) {
  close(fd);
  unlink(temporary.c_str());
  return DosErrorFromErrno(hostErrno);
}

}  // namespace

int CopyWhole(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return DosErrorFromErrno(errno);
  struct stat st{};
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return 5;
  }
  const std::string temporary = TemporaryNameFor(to);
  const int out = OpenTemporary(temporary, 0600);
  if (out < 0) {
    const int error = DosErrorFromErrno(errno, true);
    close(in);
    return error;
  }
  std::vector<char> buffer(65536);
  for (;;) {
    const ssize_t n = read(in, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || !WriteAll(out, buffer.data(), static_cast<std::size_t>(n))) {
      const int error = errno;
      close(in);
      return Abandon(out, temporary, error);
    }
  }
  close(in);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (fchmod(out, st.st_mode & 07777) != 0 || futimens(out, times) != 0) return Abandon(out, temporary, errno);
  std::uint8_t attr = 0;
  int attrError = 0;
  if (ReadHostAttributes(from, attr, attrError)) WriteHostAttributes(temporary, attr, attrError);
  const int error = Commit(out, temporary, to);
  return error == 0 ? 0 : DosErrorFromErrno(error);
}

int MoveWhole(const std::string& from, const std::string& to, bool mayRename) {
  struct stat source{};
  if (lstat(from.c_str(), &source) != 0) return DosErrorFromErrno(errno);
  struct stat target{};
  if (lstat(to.c_str(), &target) == 0) {
    if (source.st_dev == target.st_dev && source.st_ino == target.st_ino) return 0;
    if (S_ISDIR(target.st_mode)) return 5;
  }
  if (mayRename) {
    if (rename(from.c_str(), to.c_str()) == 0) return 0;
    if (errno != EXDEV) return DosErrorFromErrno(errno);
  }
  if (const int error = CopyWhole(from, to); error != 0) return error;
  // The target is complete: only now the source goes.
  return unlink(from.c_str()) == 0 ? 0 : DosErrorFromErrno(errno);
}

int WriteWhole(const std::string& path, std::string_view content) {
  struct stat old{};
  const bool existed = stat(path.c_str(), &old) == 0;
  const std::string temporary = TemporaryNameFor(path);
  const int fd = OpenTemporary(temporary, 0666);
  if (fd < 0) return DosErrorFromErrno(errno, true);
  if (!WriteAll(fd, content.data(), content.size())) return Abandon(fd, temporary, errno);
  if (existed && fchmod(fd, old.st_mode & 07777) != 0) return Abandon(fd, temporary, errno);
  const int error = Commit(fd, temporary, path);
  return error == 0 ? 0 : DosErrorFromErrno(error);
}

}  // namespace dos
