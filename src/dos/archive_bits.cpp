#include "dos/archive_bits.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "dos/attributes.h"
#include "dos/test_faults.h"

namespace dos {

namespace {

constexpr const char* kTimesName = "user.TROVAM.BACKUP";
// The clock that stamps files runs in coarse steps and a little behind the precise one: the times
// kept are moved out by this much, so that a change just after listing still counts and the
// backup's own clearing of the bit does not.
constexpr std::int64_t kClockSlack = 100'000'000;

std::int64_t Nanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// "listed cleared" in nanoseconds.
bool ReadTimes(const std::string& hostPath, std::int64_t& listed, std::int64_t& cleared) {
  char value[64];
  const ssize_t n = getxattr(hostPath.c_str(), kTimesName, value, sizeof value - 1);
  if (n <= 0) return false;
  value[n] = '\0';
  long long a = 0, b = 0;
  if (std::sscanf(value, "%lld %lld", &a, &b) != 2) return false;
  listed = a;
  cleared = b;
  return true;
}

}  // namespace

std::int64_t NowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

bool KeepsArchiveBits(const std::string& hostDir) {
  if (faults::KeepsNoAttributes(hostDir)) return false;
  char value[8];
  return getxattr(hostDir.c_str(), "user.DOSATTRIB", value, sizeof value) >= 0 || errno != ENOTSUP;
}

bool ChangedSinceBackup(const std::string& hostPath) {
  std::uint8_t attr = 0;
  int error = 0;
  if (!ReadHostAttributes(hostPath, attr, error) || (attr & AttrArchive) != 0) return true;
  // A bit cleared without our times (by Samba, Wine) tells nothing about later writes on Linux,
  // which set no bit: such a file is saved again rather than missed.
  std::int64_t listed = 0, cleared = 0;
  struct stat st{};
  if (!ReadTimes(hostPath, listed, cleared) || stat(hostPath.c_str(), &st) != 0) return true;
  return Nanoseconds(st.st_mtim) > listed || Nanoseconds(st.st_ctim) > cleared;
}

bool MarkBackedUp(const std::string& hostPath, std::int64_t listedAt) {
  if (faults::KeepsNoAttributes(hostPath)) return false;
  std::uint8_t attr = 0;
  int error = 0;
  struct stat st{};
  if (!ReadHostAttributes(hostPath, attr, error) || stat(hostPath.c_str(), &st) != 0) return false;
  // Extended attributes need write permission: a read-only file is writable for these calls.
  const mode_t mode = st.st_mode & 07777;
  const bool madeWritable = (mode & S_IWUSR) == 0 && chmod(hostPath.c_str(), mode | S_IWUSR) == 0;
  char bits[8];
  std::snprintf(bits, sizeof bits, "0x%x", static_cast<unsigned>(attr & (AttrHidden | AttrSystem)));
  bool ok = setxattr(hostPath.c_str(), "user.DOSATTRIB", bits, std::char_traits<char>::length(bits), 0) == 0;
  char times[64];
  std::snprintf(times, sizeof times, "%lld %lld", static_cast<long long>(listedAt - kClockSlack),
                static_cast<long long>(NowNanoseconds() + kClockSlack));
  ok = ok && setxattr(hostPath.c_str(), kTimesName, times, std::char_traits<char>::length(times), 0) == 0;
  if (madeWritable) chmod(hostPath.c_str(), mode);
  return ok;
}

}  // namespace dos
