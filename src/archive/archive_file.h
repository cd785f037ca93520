// Read-only random access to an archive: a host file read through one large buffer (few
// syscalls for thousands of small headers), or a byte buffer held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace archive {

class ArchiveFile {
 public:
  ArchiveFile() = default;
  ~ArchiveFile();
  ArchiveFile(const ArchiveFile&) = delete;
  ArchiveFile& operator=(const ArchiveFile&) = delete;

  bool OpenHost(const std::string& path);            // false when it cannot be opened
  void OpenMemory(std::span<const std::uint8_t> bytes);  // the bytes must outlive the use
  void Close();
  bool IsOpen() const { return open_; }

  std::int64_t Size() const { return size_; }
  std::int64_t Pos() const { return pos_; }
  bool Seek(std::int64_t pos);  // false for a negative position
  // Reads up to n bytes at the current position; returns how many arrived (0 at the end),
  // -1 on a read error.
  std::int64_t Read(std::uint8_t* dst, std::size_t n);

 private:
  bool Fill(std::int64_t at);

  int fd_ = -1;
  bool open_ = false;
  std::span<const std::uint8_t> memory_;
  std::int64_t size_ = 0;
  std::int64_t pos_ = 0;
  std::vector<std::uint8_t> buffer_;
  std::int64_t bufferStart_ = 0;
  std::size_t bufferLen_ = 0;
  std::size_t fillSize_ = 0;  // bytes the next fill asks for
};

}  // namespace archive
