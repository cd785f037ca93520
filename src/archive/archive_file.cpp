#include "archive/archive_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace archive {

namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
// The first read covers the signature scan of a self-extractor (five blocks of 4 KB), so that
// recognising a file that is no archive never reads more of it than that.
constexpr std::size_t kFirstFillSize = 24 * 1024;
}

ArchiveFile::~ArchiveFile() { Close(); }

bool ArchiveFile::OpenHost(const std::string& path) {
  Close();
  // Without O_NONBLOCK the open of a FIFO would wait for a writer; only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  open_ = true;
  size_ = st.st_size;
  pos_ = 0;
  buffer_.resize(kBufferSize);
  fillSize_ = kFirstFillSize;
  bufferStart_ = 0;
  bufferLen_ = 0;
  return true;
}

void ArchiveFile::OpenMemory(std::span<const std::uint8_t> bytes) {
  Close();
  memory_ = bytes;
  open_ = true;
  size_ = static_cast<std::int64_t>(bytes.size());
  pos_ = 0;
}

void ArchiveFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  open_ = false;
  memory_ = {};
  size_ = 0;
  pos_ = 0;
  bufferLen_ = 0;
}

bool ArchiveFile::Seek(std::int64_t pos) {
  if (!open_ || pos < 0) return false;
  pos_ = pos;
  return true;
}

bool ArchiveFile::Fill(std::int64_t at) {
  bufferStart_ = at;
  bufferLen_ = 0;
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer_.data(), fillSize_, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    bufferLen_ = static_cast<std::size_t>(got);
    fillSize_ = buffer_.size();
    return true;
  }
}

std::int64_t ArchiveFile::Read(std::uint8_t* dst, std::size_t n) {
  if (!open_) return -1;
  if (pos_ >= size_) return 0;
  const std::int64_t available = size_ - pos_;
  if (static_cast<std::int64_t>(n) > available) n = static_cast<std::size_t>(available);
  if (fd_ < 0) {
    std::memcpy(dst, memory_.data() + pos_, n);
    pos_ += static_cast<std::int64_t>(n);
    return static_cast<std::int64_t>(n);
  }
  std::size_t done = 0;
  while (done < n) {
    const bool inBuffer = pos_ >= bufferStart_ && pos_ < bufferStart_ + static_cast<std::int64_t>(bufferLen_);
    if (!inBuffer) {
      if (!Fill(pos_)) return done > 0 ? static_cast<std::int64_t>(done) : -1;
      if (bufferLen_ == 0) break;  // the file shrank under us
    }
    const std::size_t offset = static_cast<std::size_t>(pos_ - bufferStart_);
    std::size_t take = bufferLen_ - offset;
    if (take > n - done) take = n - done;
    std::memcpy(dst + done, buffer_.data() + offset, take);
    done += take;
    pos_ += static_cast<std::int64_t>(take);
  }
  return static_cast<std::int64_t>(done);
}

}  // namespace archive
