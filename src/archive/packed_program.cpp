/*
 * Looks for packer marks at fixed offsets in the head of a program file. PackerMarksOfFile reads
 * the head and hands it to PackerMarksOf, which does the comparing; the four yes-or-no functions
 * each pick one answer from that result. Each of them opens and reads the file anew, so a caller
 * needing several answers does better with one PackerMarksOfFile call.
 */
#include "archive/packed_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace archive {

namespace {

// Does no bounds check: the caller must make sure that the text fits into head at this offset.
bool BytesAt(std::span<const std::uint8_t> head, std::size_t at, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (head[at + i] != static_cast<std::uint8_t>(text[i])) return false;
  return true;
}

bool PairAt(std::span<const std::uint8_t> head, std::size_t at, std::uint8_t first, std::uint8_t second) {
  return head[at] == first && head[at + 1] == second;
}

}  // namespace

PackerMarks PackerMarksOf(std::span<const std::uint8_t> head) {
  PackerMarks marks;
  // This test makes the fixed offsets below valid; the furthest byte compared is at 109.
  if (head.size() < kPackedHeadSize) return marks;
  marks.Lzexe = BytesAt(head, 28, "LZ");
  marks.PkLite = BytesAt(head, 30, "PK") || BytesAt(head, 46, "PK");
  marks.Diet = (BytesAt(head, 35, "dlz") && PairAt(head, 0, 0x0B, 0x0E)) ||
               (BytesAt(head, 87, "dlz") && PairAt(head, 18, 0x9D, 0x89)) ||
               (BytesAt(head, 87, "dlz") && PairAt(head, 0, 0x9D, 0x89)) ||
               (BytesAt(head, 107, "dlz") && PairAt(head, 18, 0x9D, 0x89));
  return marks;
}

PackerMarks PackerMarksOfFile(const std::string& hostPath) {
  // Non-blocking: a named pipe under a program's name must not hold the caller up.
  const int fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  std::array<std::uint8_t, kPackedHeadSize> head{};
  std::size_t got = 0;
  // One pread may return fewer bytes than asked for, so reading goes on until the head is full,
  // the file ends or an error occurs.
  while (got < head.size()) {
    const ssize_t n = pread(fd, head.data() + got, head.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  // Only the bytes really read are passed on, so a short file yields no marks.
  return PackerMarksOf(std::span(head.data(), got));
}

bool IsLzexePacked(const std::string& hostPath) { return PackerMarksOfFile(hostPath).Lzexe; }
bool IsPkLitePacked(const std::string& hostPath) { return PackerMarksOfFile(hostPath).PkLite; }
bool IsDietPacked(const std::string& hostPath) { return PackerMarksOfFile(hostPath).Diet; }
bool IsPackedProgram(const std::string& hostPath) { return PackerMarksOfFile(hostPath).Any(); }

}  // namespace archive
