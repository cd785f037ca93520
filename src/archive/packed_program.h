// Recognition of DOS programs packed by LZEXE, PKLITE or DIET, by the marks these packers
// leave in the first bytes of the program file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace archive {

// How much of a file the tests look at; a shorter file is never a packed program.
inline constexpr std::size_t kPackedHeadSize = 330;

struct PackerMarks {
  bool Lzexe = false;
  bool PkLite = false;
  bool Diet = false;
  bool Any() const { return Lzexe || PkLite || Diet; }
};

// The marks in the first bytes of a file (fewer than kPackedHeadSize bytes: none).
PackerMarks PackerMarksOf(std::span<const std::uint8_t> head);
// The marks of a host file; none when it cannot be read.
PackerMarks PackerMarksOfFile(const std::string& hostPath);

bool IsLzexePacked(const std::string& hostPath);
bool IsPkLitePacked(const std::string& hostPath);
bool IsDietPacked(const std::string& hostPath);
bool IsPackedProgram(const std::string& hostPath);

}  // namespace archive
