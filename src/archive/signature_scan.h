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

// Tests one position of a scan window in the fixed order; returns the kind found or 0.
// `firstBlock` allows the tests that only hold at the very start of the file.
std::uint8_t SignatureAt(std::span<const std::uint8_t> window, std::size_t j, bool firstBlock,
                         std::int64_t fileSize);

}  // namespace archive
