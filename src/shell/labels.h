// Texts the status screen shows for the session's switch values, and the file line of listings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

std::string MethodLabel(std::string_view methodSwitch);
std::string SfxLabel(std::string_view sfxSwitch);
std::string OnOffLabel(bool on);
std::string UpdateModeLabel(std::string_view mode);

// " " + value + " ", with long values cut and marked the way the status screen does.
std::string SourcePathValue(std::string_view sourcePath);
std::string FileSpecValue(std::string_view fileSpec);
// A path in the 50 columns before the right-hand fields (archive name, current directory): a
// longer one keeps its end, where the name stands, behind "..".
std::string LeftPathValue(std::string_view path);

// The switch text of row 22 (without the surrounding blanks).
std::string SwitchLineText(std::string_view workDir, std::string_view method, std::string_view subdir,
                           std::string_view sfx, std::string_view crc, bool password);

// Name in 12 columns, size in 11, " Bytes  ", dd.mm.yy hh:mm; "" for an empty name.
std::string FormatFileLine(std::string_view name, std::int64_t size, std::uint32_t packedDateTime);

// The compression rate in percent, 0 for an empty archive, without overflow for big totals.
long CompressionRate(std::uint64_t totalUncompressed, std::uint64_t totalCompressed);

}  // namespace shell
