// The one-line prompt window of the tools (columns 2 to 78, rows 13 to 15): a label and a
// field behind it, black on cyan.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The field colours of the input layer, changed for one field and put back afterwards.
struct FieldColours {
  FieldColours(int fg, int bg);
  ~FieldColours();
  FieldColours(const FieldColours&) = delete;
  FieldColours& operator=(const FieldColours&) = delete;

 private:
  int savedFg_, savedBg_;
};

enum class FieldCase { AsTyped, Upper };

// Reads `value` in a field of `length` characters two columns behind `label` (at column 4,
// row 14); `title` (may be empty) stands centred in the top frame line. The window is closed
// again. False when the field was left with Esc, F10 or the right button.
bool ReadToolField(std::string_view label, int length, std::string& value, FieldCase fieldCase,
                   std::string_view title = {});

}  // namespace shell
