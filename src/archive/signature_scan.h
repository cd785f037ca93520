// Recognition of an archive format from its file name and from a signature in its first bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace archive {

// Upper-cased extension of a file name: the text after the last '.', at most 3 characters,
// empty when a directory separator follows the dot.
std::string ExtensionOf(std::string_view fileName);

// True when every character of the part after the last ':' or '\' (after '/' became '\') is a
// valid DOS file-name character and that part is not empty.
bool PassesNameTest(std::string_view name);
bool IsValidNameChar(std::uint8_t c);

// An ARC member header at the start of a file whose name fails the name test only by bytes
// other systems allow (blanks, '+', UTF-8 umlauts, as arc on Linux stores them). Taken only
// when the header chain proves it: the name alone says too little.
bool LooksLikeArcOfAnyName(std::span<const std::uint8_t> head, std::int64_t fileSize);

// A file that is only a ZIP end record (with its comment): an empty ZIP archive, which is
// shorter than any other archive the scan can find.
bool IsEmptyZip(std::span<const std::uint8_t> head, std::int64_t fileSize);

// The file starts as an archive or compressed file of a format this reader does not list (tar,
// 7z, RAR, gzip, bzip2, xz, zstd, LZ4, CAB, cpio, ar). Archives stored inside one would be found by the
// scan, but they are not the file's own members.
bool StartsForeignFormat(std::span<const std::uint8_t> head);

// Tests one position of a scan window that begins at file offset `windowPos`, in the fixed
// order; returns the kind found or 0. The tests that only hold at the very start of the file
// are made at position 0 of a window at offset 0.
std::uint8_t SignatureAt(std::span<const std::uint8_t> window, std::size_t j, std::int64_t windowPos,
                         std::int64_t fileSize);

// The first position j in [from, end) at which some test of SignatureAt could pass (a header
// starts with 1Ah, 'P' or 60h, or has '-' two bytes in; the tests that only hold at the start
// of a file are not counted); `end` when there is none. The window must extend two bytes
// beyond `end`. Scanning a whole block position by position would cost most of the time of a
// walk over a disk full of files.
std::size_t NextCandidate(std::span<const std::uint8_t> window, std::size_t from, std::size_t end);

// Where the program image of a program file ends: a self-extractor keeps its archive behind
// it. `imageEnd` is -1 for a file that is no program (or whose headers lie beyond `head`);
// `skipImage` is true for Linux and Windows programs, whose own code is no place to look.
struct ProgramImage {
  std::int64_t imageEnd;
  bool skipImage;
};
ProgramImage ProgramImageOf(std::span<const std::uint8_t> head);

// A header found by its signature at the start of `head` proves itself by its own checks
// (ARJ's header CRC, LZH's checksum, plausible ZIP fields): the distance to the header after
// it, 0 when the format gives nothing to follow, -1 when the checks fail.
std::int64_t ProvenHeaderLength(std::uint8_t kind, std::span<const std::uint8_t> head);
// True when `next`, the bytes where that following header should stand, can start one.
bool CanFollow(std::uint8_t kind, std::span<const std::uint8_t> next);

// For a Linux program file (ELF, little-endian) whose headers stand in `head`: the offset at
// which its program image ends, which is where a self-extractor keeps its archive. -1 when
// `head` does not start an ELF file.
std::int64_t ElfImageEnd(std::span<const std::uint8_t> head);

}  // namespace archive
