/*
 * Converts stored member names to CP437 and finds where their directory part ends.
 * DecodeMemberName trusts an explicit UTF-8 mark as it stands, but for a host that merely tends to
 * write UTF-8 it first has IsUtf8Name check the bytes; other names stay unchanged. DirectoryLength
 * looks at raw bytes and keeps no state.
 */
#include "archive/member_names.h"

#include "text/cp437.h"

namespace archive::detail {

namespace {

// Length of the UTF-8 sequence that `lead` starts, 0 for a byte no sequence starts with.
int SequenceLength(unsigned char lead) {
  // C0h and C1h are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

bool IsUtf8Name(std::string_view bytes) {
  bool wide = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int length = SequenceLength(c);
    if (length == 0 || i + static_cast<std::size_t>(length) > bytes.size()) return false;
    for (int k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
    wide = true;
    i += static_cast<std::size_t>(length);
  }
  return wide;
}

void Utf8NameToCp437(std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) {
      // The whole name is converted at once, and the loop must end here because its string has
      // been replaced.
      name = text::Utf8ToCp437(name);
      return;
    }
}

void DecodeMemberName(std::string& name, bool storedAsUtf8, bool fromUtf8Host) {
  if (storedAsUtf8 || (fromUtf8Host && IsUtf8Name(name))) Utf8NameToCp437(name);
}

std::size_t DirectoryLength(std::string_view name) {
  std::size_t end = name.size();
  if (end >= 2 && name[end - 1] == '\\' && IsShiftJisLead(static_cast<unsigned char>(name[end - 2]))) {
    // Walk the name as Shift-JIS: is that last backslash the second half of a character?
    std::size_t i = 0;
    while (i + 1 < end) {
      if (IsShiftJisLead(static_cast<unsigned char>(name[i]))) {
        // The closing pair is one character, so the search below starts before it: for 'A', '\',
        // 83h, '\' the result is 2, not 4.
        if (i + 2 == end) {
          end -= 2;
          break;
        }
        i += 2;
      } else {
        ++i;
      }
    }
  }
  for (std::size_t i = end; i-- > 0;)
    if (name[i] == '\\' || name[i] == ':') return i + 1;
  return 0;
}

}  // namespace archive::detail
