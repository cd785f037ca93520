/*
 * Carries out diskette calls as reads and writes at byte offsets of one file descriptor. Reads,
 * writes and verifies turn their track, head and sector into an absolute sector number and meet in
 * Transfer, which opens the device on first use, checks protection and range, and moves the bytes;
 * formatting a track is a series of sector writes. The sectors per track set through SetParameters
 * decide where each sector lies, so they must be right before the first transfer. Failures of the
 * system calls come back as BIOS status codes.
 */
#include "format/floppy_disk.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace format {

namespace {

constexpr std::uint8_t kFiller = 0xF6;
constexpr int kSectorBytes = 512;

// EBUSY, which an exclusive open gives for a mounted block device, counts as not ready. An error
// not named here is taken for a bad sector.
std::uint8_t StatusOfErrno(int error) {
  switch (error) {
    case EROFS:
    case EACCES:
    case EPERM:
      return kStatusWriteProtected;
    case ENOMEDIUM:
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EBUSY:
      return kStatusNotReady;
    default:
      return kStatusBadSector;
  }
}

// Exactly one of `read` and `write` is set and picks the direction. The loop goes on after a short
// transfer until all bytes are moved; on false, errno holds the reason.
bool FullTransfer(int fd, std::uint8_t* read, const std::uint8_t* write, std::size_t bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t n = read != nullptr ? pread(fd, read + done, bytes - done, offset + static_cast<off_t>(done))
                                      : pwrite(fd, write + done, bytes - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 leaves errno untouched, so it is set here for StatusOfErrno, which makes it
      // a bad sector.
      if (n == 0) errno = EIO;  // the device ends here
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

// One bad item discards the whole list: "40,x" gives nothing, while "40,100-102" gives 40, 100,
// 101 and 102. A comma at the end is accepted.
std::vector<int> ParseSectorList(const std::string& text) {
  std::vector<int> sectors;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(pos, end - pos);
    pos = end + 1;
    char* rest = nullptr;
    const long first = std::strtol(item.c_str(), &rest, 10);
    long last = first;
    if (rest == item.c_str() || first < 0) return {};
    if (*rest == '-') {
      const char* from = rest + 1;
      last = std::strtol(from, &rest, 10);
      // The limit on the span keeps a mistyped range from filling memory.
      if (rest == from || last < first || last - first > 100000) return {};
    }
    if (*rest != '\0') return {};
    for (long s = first; s <= last; ++s) sectors.push_back(static_cast<int>(s));
  }
  // Failing searches the list with lower_bound, which needs it sorted.
  std::sort(sectors.begin(), sectors.end());
  return sectors;
}

FloppyDisk::FloppyDisk(const dos::FloppyDeviceInfo& device, std::int64_t newImageBytes)
    : device_(device), newImageBytes_(newImageBytes) {
  if (const char* failing = std::getenv("TROVAM_TEST_FAILING_SECTORS")) failing_ = ParseSectorList(failing);
}

FloppyDisk::~FloppyDisk() {
  if (fd_ < 0) return;
  // Written data may still sit in the host's cache, so it is pushed out before the descriptor
  // goes.
  if (writable_) fsync(fd_);
  close(fd_);
}

void FloppyDisk::SetParameters(int sectorsPerTrack, int) { sectorsPerTrack_ = sectorsPerTrack; }

// Does nothing once a descriptor is held, so the access mode found by the first successful open
// stays for the object's life.
std::uint8_t FloppyDisk::Open(bool forWriting) {
  if (fd_ >= 0) return kStatusOk;
  using Kind = dos::FloppyDeviceKind;
  if (device_.Kind == Kind::NotReady) device_ = dos::ProbeFloppyDevice(device_.Path);  // plugged in meanwhile?
  switch (device_.Kind) {
    case Kind::NewImage: {
      // Reading must not create the image; until the first write it is a drive without a disk.
      if (!forWriting) return kStatusNotReady;
      fd_ = open(device_.Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (fd_ < 0) return StatusOfErrno(errno);
      // The file gets its full length at once, so the range check in Transfer holds for all
      // sectors; those not yet written read as zeros.
      if (ftruncate(fd_, newImageBytes_) != 0) {
        // Saved first because close may change errno.
        const int error = errno;
        close(fd_);
        fd_ = -1;
        return StatusOfErrno(error);
      }
      writable_ = true;
      size_ = newImageBytes_;
      device_.Kind = Kind::Image;
      device_.Size = size_;
      return kStatusOk;
    }
    case Kind::Image: {
      // An image without write permission is a write-protected disk, also for root.
      struct stat st{};
      const bool protectedImage = stat(device_.Path.c_str(), &st) == 0 && (st.st_mode & 0222) == 0;
      fd_ = protectedImage ? -1 : open(device_.Path.c_str(), O_RDWR | O_CLOEXEC);
      writable_ = fd_ >= 0;
      if (fd_ < 0) fd_ = open(device_.Path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd_ < 0) return StatusOfErrno(errno);
      readOnly_ = !writable_;
      struct stat opened{};
      // A size of 0, when it can't be found out, makes Transfer refuse all sectors.
      size_ = fstat(fd_, &opened) == 0 ? static_cast<std::int64_t>(opened.st_size) : 0;
      return kStatusOk;
    }
    case Kind::BlockDevice: {
      // O_EXCL: the kernel refuses a block device that is mounted or otherwise in use.
      fd_ = open(device_.Path.c_str(), O_RDWR | O_EXCL | O_CLOEXEC);
      writable_ = fd_ >= 0;
      // Only a protection error is worth a second try for reading; a busy device keeps its error
      // and is reported as not ready.
      if (fd_ < 0 && (errno == EROFS || errno == EACCES)) fd_ = open(device_.Path.c_str(), O_RDONLY | O_EXCL | O_CLOEXEC);
      if (fd_ < 0) return StatusOfErrno(errno);
      int kernelReadOnly = 0;
      // A device can open for writing and still be read-only in the kernel, so the kernel is asked
      // as well.
      readOnly_ = !writable_ || (ioctl(fd_, BLKROGET, &kernelReadOnly) == 0 && kernelReadOnly != 0);
      std::uint64_t bytes = 0;
      size_ = ioctl(fd_, BLKGETSIZE64, &bytes) == 0 ? static_cast<std::int64_t>(bytes) : 0;
      return kStatusOk;
    }
    case Kind::None:
    case Kind::NotReady:
    case Kind::Unusable:
      break;
  }
  return kStatusNotReady;
}

std::uint8_t FloppyDisk::Reset() {
  if (fd_ >= 0 && writable_) fdatasync(fd_);
  return kStatusOk;
}

std::int64_t FloppyDisk::SectorNumber(int track, int head, int sector) const {
  // Sectors count from 1, tracks and heads from 0: with 18 sectors per track, track 1, head 0,
  // sector 1 is number 36.
  return (static_cast<std::int64_t>(track) * 2 + head) * sectorsPerTrack_ + sector - 1;
}

bool FloppyDisk::Failing(std::int64_t first, int count) const {
  const auto from = std::lower_bound(failing_.begin(), failing_.end(), first);
  // The first listed sector not below `first` decides: with 40 listed, a read of 18 sectors from
  // 36 fails because 40 is below 54.
  return from != failing_.end() && *from < first + count;
}

std::uint8_t FloppyDisk::Transfer(std::int64_t firstSector, int count, std::uint8_t* read, const std::uint8_t* write) {
  // Opening comes first because it sets readOnly_ and size_, which the next checks need.
  if (const std::uint8_t status = Open(write != nullptr); status != kStatusOk) return status;
  if (write != nullptr && readOnly_) return kStatusWriteProtected;
  if (firstSector < 0 || count <= 0 || (firstSector + count) * kSectorBytes > size_) return kStatusBadSector;
  // Only reads are made to fail, so a listed sector can be formatted and then shows up as bad when
  // verified.
  if (read != nullptr && Failing(firstSector, count)) return kStatusBadCrc;
  const std::size_t bytes = static_cast<std::size_t>(count) * kSectorBytes;
  if (!FullTransfer(fd_, read, write, bytes, static_cast<off_t>(firstSector * kSectorBytes))) return StatusOfErrno(errno);
  return kStatusOk;
}

std::uint8_t FloppyDisk::ReadSectors(int track, int head, int sector, int count, std::uint8_t* buffer) {
  return Transfer(SectorNumber(track, head, sector), count, buffer, nullptr);
}

std::uint8_t FloppyDisk::WriteSectors(int track, int head, int sector, int count, const std::uint8_t* data) {
  return Transfer(SectorNumber(track, head, sector), count, nullptr, data);
}

std::uint8_t FloppyDisk::VerifySectors(int track, int head, int sector, int count) {
  if (const std::uint8_t status = Open(false); status != kStatusOk) return status;
  const std::int64_t first = SectorNumber(track, head, sector);
  if (device_.Kind == dos::FloppyDeviceKind::BlockDevice && first >= 0 && count > 0) {
    // What was written must come back from the medium, not from the host's cache.
    fdatasync(fd_);
    posix_fadvise(fd_, static_cast<off_t>(first * kSectorBytes), static_cast<off_t>(count) * kSectorBytes,
                  POSIX_FADV_DONTNEED);
  }
  // The data is read and thrown away: a verify checks that the sectors can be read, not what they
  // hold. A negative count gives an empty buffer here and is refused by Transfer.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::max(count, 0)) * kSectorBytes);
  return Transfer(first, count, buffer.data(), nullptr);
}

std::uint8_t FloppyDisk::FormatTrack(int track, int head, const std::vector<AddressField>& fields) {
  for (const AddressField& field : fields) {
    // Each field must name the very track side being formatted. Size code 2 means 128 << 2 = 512
    // bytes.
    if (field.C != track || field.H != head || field.N != 2) return kStatusBadSector;  // 512-byte sectors only
    const std::vector<std::uint8_t> filler(kSectorBytes, kFiller);
    if (const std::uint8_t status = WriteSectors(field.C, field.H, field.R, 1, filler.data()); status != kStatusOk)
      return status;
  }
  return kStatusOk;
}

// 368640 is 40 tracks x 2 heads x 9 sectors x 512 bytes.
int FloppyDisk::DiskType() const { return device_.Size == 368640 ? 1 : 2; }

}  // namespace format
